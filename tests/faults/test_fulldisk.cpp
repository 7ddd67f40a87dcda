// Saves on a full disk: each one says it failed, the old file stays as it was to the byte,
// no temporary file is left, and the window tells the user in French and keeps what was
// typed.

#include "filesizelimit.h"
#include "namedtemporaries.h"
#include "refusedsyncs.h"
#include "savedcontents.h"

#include "window/app/casescontroller.h"
#include "window/app/mainwindow.h"
#include "core/calc/ratetablekind.h"
#include "core/casefiles/casefilewriter.h"
#include "core/common/textfile.h"
#include "window/rates/rateframe.h"
#include "core/rates/ratetablefiles.h"
#include "core/rates/ratetablesaving.h"
#include "support/filebytes.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace moratix;
using namespace moratix::test;
using F = CaseField;

namespace {

// Checks that every save of the program fails cleanly when the disk runs out of room. The old
// files must stay byte for byte, no temporary may be left behind, and the window must keep what
// was typed. Each Save entry pairs a prepare step, which writes content 0, with a save step, which
// writes content 1. The save runs either in a forked child under a file size limit set between the
// old and new sizes, or in-process on a small tmpfs that has been filled to the last byte. A
// further test refuses the file sync with EDQUOT, and the window tests set a zero size limit
// around the user's action, then lift it and save again.
QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// One save of the program: what the folder holds before it, the save itself and the files
// it replaces.
struct Save {
    // Shown in the data row tags.
    const char *name;
    // Writes the old contents into the given folder; it is also run on a roomy folder to measure
    // the new sizes.
    std::function<void(const QString &)> prepare;
    // Writes the new contents and returns what the program's save reported.
    std::function<bool(const QString &)> save;
    // Names of the files the save overwrites; the test compares each one with its old bytes.
    QStringList replaced;
};

const std::vector<Save> &saves()
{
    // Built once on first call, so each data row and each test indexes the same entries by
    // position.
    static const std::vector<Save> all{
        {"case file",
         [](const QString &f) { saveCaseFile(f, QStringLiteral("Dupont.dos"), caseContent(0)); },
         [](const QString &f) { return saveCaseFile(f, QStringLiteral("Dupont.dos"), caseContent(1)); },
         {QStringLiteral("Dupont.dos")}},
        {"working copy", [](const QString &f) { writeWorkingCopy(f, caseContent(0)); },
         [](const QString &f) { return writeWorkingCopy(f, caseContent(1)); }, {kWorkingCopyName}},
        {"working rate file",
         [](const QString &f) {
             WorkingRateTables tables = rateContent(0);
             saveWorkingRateTable(tables, QDir(f).filePath(kWorkingRateFileName));
         },
         [](const QString &f) {
             WorkingRateTables tables = rateContent(1);
             return saveWorkingRateTable(tables, QDir(f).filePath(kWorkingRateFileName));
         },
         {kWorkingRateFileName}},
        // The edited table, already in the working file, saved over the French table and
        // the professionals' variant.
        {"rate table",
         [](const QString &f) {
             // The French table and its variant are first saved with content 0; the working file
             // then receives the edited content 1, which saveModifiedRateTable writes over both
             // files.
             saveContent(SavedKind::RateTable, f, 0);
             WorkingRateTables tables = rateContent(1);
             saveWorkingRateTable(tables, QDir(f).filePath(kWorkingRateFileName));
         },
         [](const QString &f) { return saveModifiedRateTable(f, kFranceTableFileName, RateTableKind::professionals()); },
         {kFranceTableFileName, RateTableKind::professionals().fileName()}},
        {"identity file",
         [](const QString &f) { writeIdentityFile(QDir(f).filePath(kIdentityFileName), identityContent(0)); },
         [](const QString &f) { return writeIdentityFile(QDir(f).filePath(kIdentityFileName), identityContent(1)); },
         {kIdentityFileName}},
    };
    return all;
}

// Runs the save in a child process whose files cannot grow past `limit`; true when the
// save reported success.
bool savedInChildLimitedTo(const Save &save, const QString &folder, qint64 limit, bool named)
{
    // The limit is set only in the child, so the test process and its later rows keep the normal
    // limit.
    const pid_t child = fork();
    if (child == 0) {
        refuseUnnamedTemporaryFiles(named);
        FileSizeLimit full(static_cast<rlim_t>(limit));
        // _exit skips the child's atexit handlers and stdio flushing, so the parent's Qt state is
        // left alone; the exit code is 0 only when the limit took effect and the save reported
        // success.
        _exit(full.isSet() && save.save(folder) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal is not WIFEXITED, so it counts as a failed save.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A small tmpfs of its own, unmounted at the end.
class SmallDisk {
public:
    explicit SmallDisk(const QString &path) : path_(QFile::encodeName(path))
    {
        QDir().mkpath(path);
        // Mounting needs privileges; on failure mounted_ stays false and the caller skips the row.
        // The size is 256 KiB.
        mounted_ = ::mount("tmpfs", path_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") == 0;
    }
    ~SmallDisk()
    {
        // MNT_DETACH unmounts lazily, even while something under the path is still open.
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

    // Takes every byte left.
    bool fill() const
    {
        QFile filler(QString::fromLocal8Bit(path_) + QStringLiteral("/remplissage"));
        // Unbuffered, so each write goes to the file system at once and a short write shows at the
        // chunk that hit the end.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        // Writes 64 KiB chunks until one comes short, then halves the chunk and repeats down to 1
        // byte, so less than one byte is left free. The result is true even if nothing could be
        // written.
        for (qint64 chunk = 65536; chunk > 0; chunk /= 2)
            while (filler.write(QByteArray(chunk, 'x')) == chunk) {
            }
        return true;
    }

private:
    QByteArray path_;
    bool mounted_ = false;
};

struct Fixture : WindowFixture {
    Fixture()
    {
        // The settings are written before open() reads them.
        settings.write(QStringLiteral("MessageFin"), QStringLiteral("1"));
        settings.write(QStringLiteral("MajTaux"), QStringLiteral("0"));
        // Country 2's table file, so that country(2) in the tests has a table to copy.
        writeTextLines(data() + "/Taux2Suisse.txt", {"01/01/2000;5", "01/01/2020;5,5"});
        saveCaseFile(cases(), QStringLiteral("Dupont.dos"), caseContent(0));
        // A second case, Martin, so the "choose" row has another case to switch to.
        CaseData martin = caseContent(0);
        martin.name = QStringLiteral("Martin");
        saveCaseFile(cases(), QStringLiteral("Martin.dos"), martin);
    }
    void open()
    {
        WindowFixture::open();
        window->show();
    }
    QComboBox *names() const { return fields()->caseNameBox(); }
    void choose(const QString &name) { window->cases()->choose(names()->findText(name)); }
    void typeAmount(const QString &text)
    {
        QLineEdit *e = edit(F::InitialAmount);
        e->setFocus(Qt::MouseFocusReason);
        // Selecting all makes the typed text replace the old amount rather than append to it.
        e->selectAll();
        QTest::keyClicks(e, text);
        // Tab takes focus away, so the field's leaving checks run as they would for a user.
        QTest::keyClick(e, Qt::Key_Tab);
    }
};

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
private slots:
    void saveFailsAndKeepsTheOldFile_data();
    void saveFailsAndKeepsTheOldFile();
    void saveRefusedAtTheSyncFails_data();
    void saveRefusedAtTheSyncFails();
    void caseSaveFailureIsSaidAndTheCaseKept_data();
    void caseSaveFailureIsSaidAndTheCaseKept();
    void rateTableSaveFailureIsSaidAndTheEditsKept_data();
    void rateTableSaveFailureIsSaidAndTheEditsKept();
    void tableThatCannotBeCopiedIsNotUsed();
};

void TestFullDisk::saveFailsAndKeepsTheOldFile_data()
{
    QTest::addColumn<int>("save");
    QTest::addColumn<bool>("tmpfs");
    QTest::addColumn<bool>("named");
    for (std::size_t i = 0; i < saves().size(); ++i)
        for (const bool tmpfs : {false, true})
            for (const bool named : {false, true}) {
                // Named-temporary rows exist only where unnamed temporaries can be refused;
                // otherwise they would repeat the unnamed ones.
                if (named && !canRefuseUnnamedTemporaryFiles())
                    continue;
                QTest::addRow("%s, %s, %s temporary", saves()[i].name, tmpfs ? "full tmpfs" : "file size limit",
                              named ? "named" : "unnamed")
                    << int(i) << tmpfs << named;
            }
}

void TestFullDisk::saveFailsAndKeepsTheOldFile()
{
    QFETCH(int, save);
    QFETCH(bool, tmpfs);
    QFETCH(bool, named);
    const Save &s = saves()[static_cast<std::size_t>(save)];
    QTemporaryDir dir;

    // What the save writes when there is room, to size the limit between old and new.
    const QString roomy = dir.filePath(QStringLiteral("roomy"));
    // A folder with room, used only to learn the size of each new file and the list of files a
    // successful save leaves.
    QDir().mkpath(roomy);
    s.prepare(roomy);
    QVERIFY(s.save(roomy));
    qint64 smallestNew = std::numeric_limits<qint64>::max();
    for (const QString &file : s.replaced)
        smallestNew = std::min<qint64>(smallestNew, bytesOf(roomy + QLatin1Char('/') + file).size());

    const QString folder = dir.filePath(QStringLiteral("disque"));
    std::optional<SmallDisk> disk;
    if (tmpfs) {
        disk.emplace(folder);
        // QSKIP ends only this row; the file size limit rows cover the same save.
        if (!disk->mounted())
            QSKIP("mounting a tmpfs is not allowed here; the file size limit rows stand for it");
    }
    QDir().mkpath(folder);
    s.prepare(folder);
    QHash<QString, QByteArray> old;
    qint64 largestOld = 0;
    for (const QString &file : s.replaced) {
        old[file] = bytesOf(folder + QLatin1Char('/') + file);
        largestOld = std::max<qint64>(largestOld, old[file].size());
    }
    // Without this, no limit could lie between the old and new contents, and the test would not
    // tell a failed save from one that rewrote old bytes.
    QVERIFY2(largestOld < smallestNew, "the new contents must be the longer ones");

    bool saved = false;
    if (tmpfs) {
        QVERIFY(disk->fill());
        // The refusal is set only around the save and turned off at once, so later rows and checks
        // are unaffected.
        refuseUnnamedTemporaryFiles(named);
        saved = s.save(folder);
        refuseUnnamedTemporaryFiles(false);
    } else {
        // The midpoint lets old-sized files fit but not new ones. For example, with old 100 and
        // new 140 bytes, the limit is 120.
        saved = savedInChildLimitedTo(s, folder, (largestOld + smallestNew) / 2, named);
    }
    const QStringList left = filesIn(folder);

    QVERIFY2(!saved, "a save that could not be written reported success");
    for (const QString &file : s.replaced)
        QVERIFY2(bytesOf(folder + QLatin1Char('/') + file) == old[file], qPrintable(file + " changed"));
    // Only the files that were there: no temporary is left.
    QStringList expected = filesIn(roomy);
    if (tmpfs)
        expected << QStringLiteral("remplissage");
    expected.sort();
    QCOMPARE(left, expected);
}

void TestFullDisk::saveRefusedAtTheSyncFails_data()
{
    QTest::addColumn<int>("save");
    for (std::size_t i = 0; i < saves().size(); ++i)
        QTest::addRow("%s", saves()[i].name) << int(i);
}

// A share that takes the writes and refuses the file when it is synced.
void TestFullDisk::saveRefusedAtTheSyncFails()
{
    if (!canRefuseFileSyncs())
        QSKIP("the refusal of file syncs is made on Linux only");
    QFETCH(int, save);
    const Save &s = saves()[static_cast<std::size_t>(save)];
    QTemporaryDir dir;
    s.prepare(dir.path());
    QHash<QString, QByteArray> old;
    for (const QString &file : s.replaced)
        old[file] = bytesOf(dir.filePath(file));
    const QStringList files = filesIn(dir.path());

    // The syncs fail with EDQUOT while the writes themselves succeed; passing 0 restores normal
    // syncs.
    refuseFileSyncs(EDQUOT);
    const bool saved = s.save(dir.path());
    refuseFileSyncs(0);

    QVERIFY2(!saved, "a save the disk refused reported success");
    for (const QString &file : s.replaced)
        QVERIFY2(bytesOf(dir.filePath(file)) == old[file], qPrintable(file + " changed"));
    QCOMPARE(filesIn(dir.path()), files);
}

// The cases Dupont and Martin; Dupont in the window with a new amount typed; the disk full.
void TestFullDisk::caseSaveFailureIsSaidAndTheCaseKept_data()
{
    QTest::addColumn<QString>("leaving");
    QTest::newRow("Enregistrer") << "save";
    QTest::newRow("another case chosen") << "choose";
    QTest::newRow("a new case") << "new";
    QTest::newRow("the window closed") << "close";
}

void TestFullDisk::caseSaveFailureIsSaidAndTheCaseKept()
{
    QFETCH(QString, leaving);
    Fixture f;
    f.open();
    f.choose(QStringLiteral("Dupont"));
    f.typeAmount(QStringLiteral("7 777,77"));
    QCOMPARE(f.verify(), QString());
    const QString file = f.cases() + QStringLiteral("/Dupont.dos");
    const QByteArray old = bytesOf(file);
    // The working copy aside: closing removes it before the case is offered for saving.
    const auto caseFiles = [&f] {
        QStringList names = filesIn(f.cases());
        names.removeAll(kWorkingCopyName);
        return names;
    };
    const QStringList files = caseFiles();

    // Every way out other than Enregistrer first asks whether to save the case, and the prompt
    // answers yes.
    if (leaving != QLatin1String("save"))
        f.prompts.expectQuestion(kSaveCaseQuestion, true, PromptIcon::Question);
    f.prompts.expectMessage(QStringLiteral("Le dossier n'a pas pu être enregistré dans %1.")
                                .arg(QDir::toNativeSeparators(f.cases())),
                            PromptIcon::Critical);
    {
        // The zero limit holds only inside this block, so every write the action makes fails; the
        // save at the end runs with room again.
        FileSizeLimit full(0);
        QVERIFY(full.isSet());
        if (leaving == QLatin1String("save"))
            f.window->findChild<QPushButton *>(QStringLiteral("CmdEnregistrer"))->click();
        else if (leaving == QLatin1String("choose"))
            f.choose(QStringLiteral("Martin"));
        else if (leaving == QLatin1String("new"))
            f.window->findChild<QPushButton *>(QStringLiteral("CmdNouveauDossier"))->click();
        else
            f.window->close();
    }
    QCOMPARE(f.verify(), QString());
    QCOMPARE(bytesOf(file), old);
    QCOMPARE(caseFiles(), files);
    // Nothing typed is lost: the case stays in the window, still bound to its own file.
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.names()->currentText(), QStringLiteral("Dupont"));
    QCOMPARE(f.edit(F::InitialAmount)->text(), QStringLiteral("7 777,77"));
    QCOMPARE(f.window->cases()->currentFileName(), QStringLiteral("Dupont.dos"));

    // With room again, the same case goes to its file.
    f.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    f.window->findChild<QPushButton *>(QStringLiteral("CmdEnregistrer"))->click();
    QCOMPARE(f.verify(), QString());
    // Index 2 is the line where the case file keeps the initial amount typed earlier.
    QCOMPARE(readTextLines(file)->at(2), QStringLiteral("7 777,77"));
}

// A user's table edited in the working file; the disk full when it is offered for saving.
void TestFullDisk::rateTableSaveFailureIsSaidAndTheEditsKept_data()
{
    QTest::addColumn<QString>("leaving");
    QTest::newRow("another table chosen") << "table";
    QTest::newRow("the window closed") << "close";
}

void TestFullDisk::rateTableSaveFailureIsSaidAndTheEditsKept()
{
    QFETCH(QString, leaving);
    Fixture f;
    f.open();
    f.country(2);
    const QString working = f.data() + QStringLiteral("/Taux.txt");
    const QString table = f.data() + QStringLiteral("/Taux2Suisse.txt");
    // The user's edit is made straight in the working file, Taux.txt, as an added period.
    QStringList edited = *readTextLines(working);
    edited << QStringLiteral("01/01/2030;9");
    QVERIFY(writeTextLines(working, edited));
    const QByteArray old = bytesOf(table);
    const QStringList files = filesIn(f.data());

    // Leaving the edited table asks to save it, and the answer is yes; the save then meets the
    // zero limit.
    f.prompts.expectQuestion(kRateTableModifiedQuestion, true, PromptIcon::Question);
    f.prompts.expectMessage(kRateTableNotSaved.arg(QDir::toNativeSeparators(f.data())), PromptIcon::Critical);
    {
        FileSizeLimit full(0);
        QVERIFY(full.isSet());
        if (leaving == QLatin1String("table"))
            f.country(1);
        else
            f.window->close();
    }
    QCOMPARE(f.verify(), QString());
    QCOMPARE(bytesOf(table), old);
    QCOMPARE(filesIn(f.data()), files);
    // The edited table stays in use, edits and all, and is offered again.
    QVERIFY(f.window->isVisible());
    // The window is still on country 2's own table, not on the one the user tried to switch to.
    QVERIFY(f.window->rateFrame()->kind() == RateTableKind::ownTable(2));
    QCOMPARE(*readTextLines(working), edited);

    // With room again, leaving the table asks once more and saves, so the added period reaches
    // Taux2Suisse.txt.
    f.prompts.expectQuestion(kRateTableModifiedQuestion, true, PromptIcon::Question);
    f.country(1);
    QCOMPARE(f.verify(), QString());
    QVERIFY(readTextLines(table)->contains(QStringLiteral("01/01/2030;9")));
}

// Choosing a table copies it over the working file the calculation reads: when that copy
// fails, the previous table must not go on serving under the new one's name.
void TestFullDisk::tableThatCannotBeCopiedIsNotUsed()
{
    Fixture f;
    f.open();
    const QString working = f.data() + QStringLiteral("/Taux.txt");
    QVERIFY(QFile::exists(working));
    // The copy of the new table fails first; then the rate grid, finding no working file, reports
    // it as not found.
    f.prompts.expectMessage(kRateTableNotLoaded.arg(QDir::toNativeSeparators(f.data())), PromptIcon::Critical);
    f.prompts.expectMessage(kRateFileNotFound); // the grid, left empty
    {
        FileSizeLimit full(0);
        QVERIFY(full.isSet());
        f.country(2);
    }
    QCOMPARE(f.verify(), QString());
    // The working file is removed rather than left holding country 1's table under country 2's
    // name.
    QVERIFY(!QFile::exists(working));

    // Switching away and back with room again copies country 2's table, byte for byte, into the
    // working file.
    f.country(1);
    f.country(2);
    QCOMPARE(f.verify(), QString());
    QCOMPARE(bytesOf(working), bytesOf(f.data() + QStringLiteral("/Taux2Suisse.txt")));
}

QTEST_MAIN(TestFullDisk)
#include "test_fulldisk.moc"

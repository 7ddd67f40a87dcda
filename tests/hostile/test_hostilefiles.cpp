// Hostile contents in every file the program reads: case files, rate tables, the working
// table, the letterhead, the settings, the result database, the help files and the files
// downloaded from the maker's site. Each is met where the program meets it (the window's
// start-up, the choice of a case, a calculation, the shut-down, moratix-calc, the
// downloaded-file checks): the French message or the silent fallback, never a crash, and
// the user's own file left byte for byte unless the program is meant to rewrite it.

#include "window/app/casescontroller.h"
#include "window/app/mainwindow.h"
#include "window/app/versioncheck.h"

#include "core/calc/calculationrun.h"
#include "core/casefiles/casefilewriter.h"
#include "core/common/clock.h"
#include "core/common/cp1252.h"
#include "core/common/settingsstore.h"
#include "core/common/textfile.h"
#include "core/statement/identityfile.h"
#include "window/output/printers.h"
#include "window/output/reportoutput.h"
#include "core/statement/resultdatabase.h"
#include "window/rates/rateframe.h"
#include "core/rates/ratedownload.h"
#include "support/filebytes.h"
#include "support/samplecase.h"
#include "support/scriptedprompts.h"
#include "support/testvalues.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace moratix;
using moratix::test::bytesOf;
using moratix::test::writeBytes;
using moratix::test::dmy;
using moratix::test::ScriptedPrompts;

namespace {

// ---------------------------------------------------------------------------------------
// Hostile contents

// Every byte value in a fixed pseudo-random order: line ends anywhere, NULs, the five
// bytes Windows-1252 leaves unassigned.
QByteArray binaryBytes(int size)
{
    QByteArray bytes(size, '\0');
    quint32 x = 2463534242u;
    for (char &b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<char>(x & 0xFF);
    }
    return bytes;
}

QByteArray crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines)
        out += encodeCp1252(line) + "\r\n";
    return out;
}

// The text as a Windows editor saves it in "Unicode": a byte order mark, then UTF-16LE.
QByteArray utf16(const QStringList &lines)
{
    QByteArray out("\xFF\xFE", 2);
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    for (const QChar c : text) {
        out += static_cast<char>(c.unicode() & 0xFF);
        out += static_cast<char>(c.unicode() >> 8);
    }
    return out;
}

QByteArray utf8(const QStringList &lines) { return (lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8(); }

// A sound case: 10 000 from 01/01/2020 to 31/12/2021, one payment.
QStringList caseLines(const QString &name = QStringLiteral("Dupré & Frères"))
{
    CaseData c = test::sampleCase(name, QStringLiteral("10 000,00"), QStringLiteral("01/01/2020"),
                                  QStringLiteral("31/12/2021"));
    c.anatocisme = true;
    c.affectation = true;
    c.payments = {PaymentLine{dmy("15/06/2020"), Decimal(-500), QStringLiteral("Acompte")}};
    return caseFileLines(c);
}

QStringList withLine(QStringList lines, int index, const QString &line)
{
    lines[index] = line;
    return lines;
}

QStringList samePayDay(int count)
{
    QStringList lines = caseLines(QStringLiteral("Versements du même jour"));
    lines.removeLast();
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("15/06/2020;-1;Versement %1").arg(i);
    return lines;
}

QStringList rateLines(int count, const QString &day = QString())
{
    QStringList lines;
    Date d = dmy("01/01/1990");
    for (int i = 0; i < count; ++i) {
        lines << (day.isEmpty() ? formatDate(d) : day) + QStringLiteral(";") + QString::number(1 + i % 9) + ",5";
        d = d.plusDays(7);
    }
    return lines;
}

bool isFinite(const ResultTables &t)
{
    if (!t.global.montant.isValid() || !t.global.solde.isValid() || !t.global.cumulInterets.isValid())
        return false;
    for (const DetailRow &r : t.detail)
        if (!r.montant.isValid() || !r.interets.isValid() || !r.taux.isValid())
            return false;
    return true;
}

// A prompt written in a test row: "kind:text", the kind one of message icons N (none),
// E (exclamation), C (critical), I (information), or Q (a question answered No); a text
// ending with "…" stands for every text that begins so.
void expect(ScriptedPrompts &prompts, const QString &wanted)
{
    const QChar kind = wanted.at(0);
    QString text = wanted.mid(2);
    if (kind == QLatin1Char('Q')) {
        prompts.expectQuestion(text, false, PromptIcon::Question);
        return;
    }
    const PromptIcon icon = kind == QLatin1Char('E')   ? PromptIcon::Exclamation
                            : kind == QLatin1Char('C') ? PromptIcon::Critical
                            : kind == QLatin1Char('I') ? PromptIcon::Information
                                                       : PromptIcon::None;
    if (text.endsWith(QStringLiteral("…")))
        prompts.expectMessageStartingWith(text.chopped(1), icon);
    else
        prompts.expectMessage(text, icon);
}

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// A data folder with a letterhead, a sound case and the shipped tables and help files of
// the source tree as the shipped folder; settings of its own; today 13/12/2026.
struct Program {
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.ini"))};
    FixedClock clock{Date::fromYmd(2026, 12, 13)};
    ScriptedPrompts prompts;
    UrlCatcher urls;
    std::unique_ptr<MainWindow> window;

    Program()
    {
        QDir().mkpath(cases());
        QDir().mkpath(shipped());
        for (const char *folder : {"/rates", "/docs"}) {
            const QDir from(QStringLiteral(MORATIX_SHIPPED_DATA) + QLatin1String(folder));
            for (const QString &name : from.entryList(QDir::Files))
                QFile::copy(from.filePath(name), shipped() + QLatin1Char('/') + name);
        }
        writeTextLines(data() + QStringLiteral("/identite.txt"),
                       {"Cabinet Test", "", "", "", "", "", "", "", "", "Taux0France.txt", " 0 "});
        writeTextLines(cases() + QStringLiteral("/Sain.dos"), caseLines(QStringLiteral("Sain")));
        settings.write(QStringLiteral("MessageFin"), QStringLiteral("1"));
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
    }
    ~Program()
    {
        window.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }
    QString data() const { return dir.filePath(QStringLiteral("data")); }
    QString cases() const { return data() + QStringLiteral("/Dossiers"); }
    QString shipped() const { return dir.filePath(QStringLiteral("shipped")); }
    QString verify() const { return prompts.verify(); }

    void open()
    {
        window = std::make_unique<MainWindow>(
            MainWindowContext{prompts, settings, clock, DataFolders{data(), shipped()}, QString()});
        window->show();
    }
    // The case of that file chosen in the list; false when the list does not hold it.
    bool choose(const QString &fileName)
    {
        const std::vector<CaseEntry> &entries = window->cases()->cases();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == fileName) {
                window->cases()->choose(static_cast<int>(i));
                return true;
            }
        return false;
    }
    QPushButton *button(const char *name) const
    {
        return window->findChild<QPushButton *>(QString::fromUtf8(name));
    }
    // "Afficher": the statement in the result database, or nothing.
    std::optional<ResultTables> display()
    {
        const QString database = data() + QStringLiteral("/Base.db");
        if (QFileInfo(database).isFile())
            clearResultDatabase(database);
        button("CmdAfficher")->click();
        QApplication::processEvents();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible())
                w->close();
        return readResultDatabase(database);
    }
};

// moratix-calc on a case file, with a data folder and a home of its own.
struct CalcRun {
    int status = -1;
    QByteArray out;
    QString err;
};

CalcRun calc(const QString &caseFile, const QString &dataFolder, const QString &home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.remove(QStringLiteral("MORATIX_DATA_DIR"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MORATIX_CALC_BINARY),
            {QStringLiteral("--data-dir"), dataFolder, QStringLiteral("--today"), QStringLiteral("13/12/2026"),
             QStringLiteral("--format"), QStringLiteral("json"), caseFile});
    p.waitForFinished(60000);
    CalcRun run;
    run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = p.readAllStandardOutput();
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

const QString kCaseWarnings = QStringLiteral("I:Certaines données du dossier n'ont pas pu être lues :\n…");

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void caseFiles_data();
    void caseFiles();
    void specialFilesInTheFolders();
    void dataFiles_data();
    void dataFiles();
    void settings_data();
    void settings();
    void resultDatabase_data();
    void resultDatabase();
    void helpFiles_data();
    void helpFiles();
    void downloadedTables_data();
    void downloadedTables();
    void downloadedVersion_data();
    void downloadedVersion();
};

// ---------------------------------------------------------------------------------------
// Case files: chosen in the window and computed, and computed by moratix-calc.

void TestHostileFiles::caseFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("listed");      // the case list holds the file
    QTest::addColumn<QStringList>("prompts"); // choosing it, then "Afficher"
    QTest::addColumn<QStringList>("closing"); // the shut-down (questions answered No)
    QTest::addColumn<bool>("computes");    // "Afficher" gives a statement
    QTest::addColumn<int>("calcStatus");   // moratix-calc's exit status
    QTest::addColumn<QString>("calcError"); // a line of moratix-calc's standard error ("" none)

    const QString amountRequired = QStringLiteral("E:") + kAmountRequired;
    const QString outOfRange = QStringLiteral("E:") + kResultOutOfRange;

    const QStringList none;
    const QString unreadableAmount = QStringLiteral("ne peut pas être calculé : Montant initial illisible (ligne ");
    // A case that no longer matches its file: the window holds 32,767 characters a field,
    // and shows an amount in its own form.
    const QStringList saveOffered{"Q:" + kSaveCaseQuestion};

    QTest::newRow("empty") << QByteArray() << false << none << none << false << 4 << kAmountRequired;
    QTest::newRow("binary") << binaryBytes(64 * 1024) << true << QStringList{kCaseWarnings, amountRequired} << none
                            << false << 3 << unreadableAmount;
    QTest::newRow("UTF-8 instead of Windows-1252") << utf8(caseLines()) << true << none << none << true << 0 << "";
    QTest::newRow("UTF-16 with its byte order mark") << utf16(caseLines()) << true
                                                      << QStringList{kCaseWarnings, amountRequired} << none << false
                                                      << 3 << unreadableAmount;
    QTest::newRow("old Mac line ends (CR alone)") << crlf(caseLines()).replace("\r\n", "\r") << true
                                                   << QStringList{kCaseWarnings, amountRequired} << none << false
                                                   << 4 << kAmountRequired;
    // Eight thousand years of capitalised interest are beyond any figure a statement holds.
    QTest::newRow("start in year 1, end in year 9999")
        << crlf(withLine(withLine(caseLines(), 5, "01/01/0001"), 6, "31/12/9999")) << true
        << QStringList{outOfRange} << none << false << 4 << kResultOutOfRange;
    QTest::newRow("end date that does not exist") << crlf(withLine(caseLines(), 6, "31/02/2021")) << true
                                                  << QStringList{kCaseWarnings, "E:" + kEndDateRequired} << none
                                                  << false << 4 << kEndDateRequired;
    QTest::newRow("negative amount") << crlf(withLine(caseLines(), 2, "-10 000,00")) << true << none << none
                                     << true << 0 << "";
    // Figures of 309 digits: numbers, but no amount the statement can hold. Such an amount,
    // or a payment that large, is reported unreadable on opening and left out, as the file
    // reader does with any figure it cannot keep; moratix-calc refuses the case.
    const QString unreadablePayment = QStringLiteral("Montant de versement illisible (ligne 18)");
    QTest::newRow("amount 1e308") << crlf(withLine(caseLines(), 2, "1e308")) << true
                                  << QStringList{kCaseWarnings, amountRequired} << none << false << 3
                                  << unreadableAmount;
    QTest::newRow("amount and a supplement of 1e308 each")
        << crlf(withLine(withLine(caseLines(), 2, "1e308"), 17, "15/06/2020;1e308;Énorme")) << true
        << QStringList{kCaseWarnings, amountRequired} << none << false << 3 << unreadableAmount;
    QTest::newRow("amount of 100,000 digits") << crlf(withLine(caseLines(), 2, QString(100000, '9'))) << true
                                              << QStringList{kCaseWarnings, amountRequired} << none << false << 3
                                              << unreadableAmount;
    QTest::newRow("payment of 1e300") << crlf(withLine(caseLines(), 17, "15/06/2020;1e300;Énorme")) << true
                                      << QStringList{kCaseWarnings} << none << true << 3 << unreadablePayment;
    QTest::newRow("950 payments on one day") << crlf(samePayDay(950)) << true << none << none << true << 0 << "";
    QTest::newRow("a name line of 1 MB") << crlf(withLine(caseLines(), 1, QString(1 << 20, 'n'))) << true << none
                                         << saveOffered << true << 0 << "";
    QTest::newRow("a payment label of 1 MB")
        << crlf(withLine(caseLines(), 17, "15/06/2020;-500;" + QString(1 << 20, 'l'))) << true << none << none
        << true << 0 << "";
    QStringList many = caseLines();
    for (int i = 0; i < 100000; ++i)
        many << QStringLiteral("15/06/2020;-0,01;Versement");
    QTest::newRow("3 MB of payments") << crlf(many) << true << QStringList{kCaseWarnings} << none << true << 0
                                      << QStringLiteral("Attention : Plus de 950 versements");
}

void TestHostileFiles::caseFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, listed);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, closing);
    QFETCH(bool, computes);
    QFETCH(int, calcStatus);
    QFETCH(QString, calcError);

    Program p;
    const QString file = p.cases() + QStringLiteral("/Hostile.dos");
    QVERIFY(writeBytes(file, content));

    // moratix-calc reads the file and never writes it.
    const CalcRun run = calc(file, p.data(), p.dir.filePath(QStringLiteral("home")));
    QCOMPARE(run.status, calcStatus);
    if (!calcError.isEmpty())
        QVERIFY2(run.err.contains(calcError), qPrintable(run.err.left(300)));
    if (calcStatus == 0)
        QVERIFY(QJsonDocument::fromJson(run.out).object().contains(QStringLiteral("template")));
    QCOMPARE(bytesOf(file), content);

    p.open();
    QCOMPARE(p.verify(), QString());
    if (!listed) {
        QVERIFY(!p.choose(QStringLiteral("Hostile.dos")));
        QVERIFY(p.choose(QStringLiteral("Sain.dos")));
        QVERIFY(p.display());
        QCOMPARE(bytesOf(file), content);
        return;
    }
    for (const QString &wanted : prompts)
        expect(p.prompts, wanted);
    QVERIFY(p.choose(QStringLiteral("Hostile.dos")));
    const std::optional<ResultTables> stored = p.display();
    QCOMPARE(p.verify(), QString());
    QCOMPARE(stored.has_value(), computes);
    if (stored)
        QVERIFY(isFinite(*stored));
    // Choosing and computing a case never writes its file; neither does closing without
    // saving it.
    for (const QString &wanted : closing)
        expect(p.prompts, wanted);
    p.window->close();
    QCOMPARE(p.verify(), QString());
    QCOMPARE(bytesOf(file), content);
}

// A pipe nobody writes into would hold the start-up for ever, and a link to an endless
// device would be read, or copied, until memory or the disk runs out: neither is a case
// nor a rate table.
void TestHostileFiles::specialFilesInTheFolders()
{
#ifdef Q_OS_UNIX
    Program p;
    QVERIFY(::mkfifo(QFile::encodeName(p.cases() + QStringLiteral("/Tube.dos")).constData(), 0600) == 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), p.cases() + QStringLiteral("/Zero.dos")));
    QVERIFY(QFile::link(p.cases() + QStringLiteral("/Absent.txt"), p.cases() + QStringLiteral("/Absent.dos")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), p.data() + QStringLiteral("/Taux7Zero.txt")));
    QVERIFY(::mkfifo(QFile::encodeName(p.data() + QStringLiteral("/Taux8Tube.txt")).constData(), 0600) == 0);
    p.settings.write(QStringLiteral("IndiceCmbPays"), QStringLiteral("7"));
    p.open();
    QCOMPARE(p.window->cases()->cases().size(), std::size_t(1));
    QCOMPARE(p.window->rateFrame()->kind().listIndex(), 0);
    QVERIFY(p.choose(QStringLiteral("Sain.dos")));
    QVERIFY(p.display());
    p.window->close();
    QCOMPARE(p.verify(), QString());
#else
    QSKIP("pipes and device links are Unix files");
#endif
}

// ---------------------------------------------------------------------------------------
// Rate tables and the letterhead, in place when the window starts.

void TestHostileFiles::dataFiles_data()
{
    QTest::addColumn<QString>("file");          // in the data folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("settings");  // "name=value" before the start-up
    QTest::addColumn<QStringList>("prompts");   // start-up, "Afficher", shut-down
    QTest::addColumn<bool>("kept");             // the file byte for byte at the end
    QTest::addColumn<bool>("computed");         // a statement, not a refusal

    const QString pro = QStringLiteral("FrancePro.txt");
    const QString user = QStringLiteral("Taux2Suisse.txt");
    const QStringList onUser{"IndiceCmbPays=2"};
    // The professionals' table is half-yearly: one that stops before the end of the case
    // says so after the statement.
    const auto missing = [](const char *halfYear, const char *rate, const char *from) {
        return QStringList{QStringLiteral("I:Le taux du %1 ne figure pas dans la table : le dernier taux connu (%2) "
                                          "est appliqué à partir du %3.")
                               .arg(QString::fromUtf8(halfYear), QString::fromUtf8(rate), QString::fromUtf8(from))};
    };
    // A table with a line that gives no period, or with none at all, is refused by the
    // calculation; the grid that shows the table (the shipped one, at start-up and when the
    // case is chosen, or the user's) says the lines it cannot read and leaves the file as
    // it is.
    const QString proTitle = QStringLiteral("« Taux de l'intérêt légal (professionnels) »");
    const auto refused = [&proTitle](const char *why) {
        return QStringList{QStringLiteral("E:La table des taux %1 ne peut pas servir au calcul : %2…")
                               .arg(proTitle, QString::fromUtf8(why))};
    };
    const auto shown = [](const char *why) {
        return QStringList{QStringLiteral("E:La table des taux affichée ne peut pas servir au calcul : %1…")
                               .arg(QString::fromUtf8(why))};
    };
    struct Content {
        const char *name;
        QByteArray bytes;
        QStringList proPrompts; // the shipped table in use: empty with a statement, else why none
        bool proComputed;
        QStringList userPrompts; // the user's table on screen
    } const contents[] = {
        {"empty", QByteArray(), refused("elle ne contient aucune ligne"), false, {}},
        {"binary", binaryBytes(64 * 1024), shown("ligne 1 : ") + shown("ligne 1 : ") + refused("ligne 1 : "), false, shown("ligne 1 : ")},
        {"UTF-16", utf16(rateLines(20)), missing("1er semestre 2020", "2,50 %", "01/01/2020"), true, {}},
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF") + crlf(rateLines(20)),
         missing("1er semestre 2020", "2,50 %", "01/01/2020"), true, {}},
        {"dates of years 1 and 9999", crlf({"01/01/0001;4", "31/12/9999;5"}), {}, true, {}},
        {"negative and enormous rates", crlf({"01/01/2019;-5", "01/01/2020;1e30", "01/01/2021;1e39"}),
         shown("ligne 2 : taux hors limites « 1e30 »") + shown("ligne 2 : taux hors limites « 1e30 »") + refused("ligne 2 : taux hors limites « 1e30 »"), false, shown("ligne 2 : taux hors limites « 1e30 »")},
        {"950 periods on one day", crlf(rateLines(950, QStringLiteral("01/01/2020"))),
         shown("ligne 2 : le 01/01/2020 a déjà un autre taux, ligne 1") + shown("ligne 2 : le 01/01/2020 a déjà un autre taux, ligne 1") + refused("ligne 2 : le 01/01/2020 a déjà un autre taux, ligne 1"), false,
         shown("ligne 2 : le 01/01/2020 a déjà un autre taux, ligne 1")},
        {"a line of 1 MB", crlf({"01/01/2019;3", QString(1 << 20, '7'), "01/01/2021;4"}),
         shown("ligne 2 : pas de « ; »") + shown("ligne 2 : pas de « ; »") + refused("ligne 2 : pas de « ; »"), false, shown("ligne 2 : pas de « ; »")},
        {"3 MB of periods", crlf(rateLines(150000)), shown("ligne 10001 : au-delà des 10000 lignes") + shown("ligne 10001 : au-delà des 10000 lignes") + refused("ligne 10001 : au-delà des 10000 lignes"), false,
         shown("ligne 10001 : au-delà des 10000 lignes")},
    };
    for (const Content &c : contents) {
        // The shipped variant in use: copied into the working file, never written.
        QTest::addRow("%s %s", qPrintable(pro), c.name)
            << pro << c.bytes << QStringList{} << c.proPrompts << true << c.proComputed;
        // The user's own table: the same; what the working file drops from it (rows it
        // cannot read, rows past the 10,000th) is no edit to offer for saving.
        QTest::addRow("%s %s", qPrintable(user), c.name) << user << c.bytes << onUser << c.userPrompts << true << true;
        // The working file is the program's: replaced by the chosen table at start-up.
        QTest::addRow("Taux.txt %s", c.name) << "Taux.txt" << c.bytes << QStringList{} << QStringList{} << false
                                             << true;
        // The letterhead is read, then written back in its own form.
        QTest::addRow("identite.txt %s", c.name) << "identite.txt" << c.bytes << QStringList{} << QStringList{}
                                                << false << true;
    }
    QTest::newRow("identite.txt missing") << "identite.txt" << QByteArray("<absent>") << QStringList{}
                                          << QStringList{"N:" + kIdentityFileNotFound} << false << true;
    QTest::newRow("a table name holding a line break")
        << "Taux3\nSuisse.txt" << crlf(rateLines(3)) << QStringList{"IndiceCmbPays=3"} << QStringList{} << true
        << true;
}

void TestHostileFiles::dataFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, prompts);
    QFETCH(bool, kept);
    QFETCH(bool, computed);

    Program p;
    if (file != QStringLiteral("Taux2Suisse.txt"))
        writeTextLines(p.data() + QStringLiteral("/Taux2Suisse.txt"), {"01/01/2000;5", "01/01/2020;5,5"});
    const QString path = p.data() + QLatin1Char('/') + file;
    if (content == "<absent>")
        QFile::remove(path);
    else
        QVERIFY(writeBytes(path, content));
    for (const QString &s : settings)
        p.settings.write(s.section(QLatin1Char('='), 0, 0), s.section(QLatin1Char('='), 1));
    for (const QString &wanted : prompts)
        expect(p.prompts, wanted);

    p.open();
    QVERIFY(p.choose(QStringLiteral("Sain.dos")));
    const std::optional<ResultTables> stored = p.display();
    QCOMPARE(bool(stored), computed);
    QVERIFY(!stored || isFinite(*stored));
    p.window->close();
    QCOMPARE(p.verify(), QString());
    if (kept)
        QCOMPARE(bytesOf(path), content);
    // The letterhead is always eleven lines, whatever it was read from.
    const std::optional<QStringList> identity = readTextLines(p.data() + QStringLiteral("/identite.txt"));
    QVERIFY(identity);
    QCOMPARE(identity->size(), 11);
}

// ---------------------------------------------------------------------------------------
// Settings

void TestHostileFiles::settings_data()
{
    QTest::addColumn<QString>("name");  // a setting, or "*" for the whole settings file
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("output"); // the button pressed
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("casesFolder"); // "" the data folder's "Dossiers"
    QTest::addColumn<int>("country");         // the table in use
    QTest::addColumn<int>("choice");

    const QString display = QStringLiteral("CmdAfficher");
    // The cases folder that cannot be used is named, and the one used instead.
    const QString unreachable = QStringLiteral("E:Le dossier d'archivage …");
    QTest::newRow("cases folder pointing nowhere") << "Dossier" << QByteArray("/nonexistent/Moratix/Dossiers")
                                                   << display << QStringList{unreachable} << "" << 0 << 1;
    QTest::newRow("cases folder pointing at a file") << "Dossier" << QByteArray("<file>") << display
                                                     << QStringList{unreachable} << "" << 0 << 1;
    QTest::newRow("cases folder of 10,000 characters") << "Dossier" << QByteArray(10000, 'd') << display
                                                       << QStringList{unreachable} << "" << 0 << 1;
    QTest::newRow("country 999") << "IndiceCmbPays" << QByteArray("999") << display << QStringList{} << "" << 0 << 1;
    QTest::newRow("country -5") << "IndiceCmbPays" << QByteArray("-5") << display << QStringList{} << "" << 0 << 1;
    QTest::newRow("country beyond 16 bits") << "IndiceCmbPays" << QByteArray("99999999999") << display
                                            << QStringList{} << "" << 0 << 1;
    QTest::newRow("country Belgium") << "IndiceCmbPays" << QByteArray("1") << display << QStringList{} << "" << 1
                                     << 0;
    QTest::newRow("variant garbage") << "OptionCalcul" << QByteArray("\x01garbage") << display << QStringList{}
                                     << "" << 0 << 1;
    QTest::newRow("variant 7") << "OptionCalcul" << QByteArray("7") << display << QStringList{} << "" << 0 << 1;
    QTest::newRow("variant -2") << "OptionCalcul" << QByteArray("-2") << display << QStringList{} << "" << 0 << 1;
    QTest::newRow("variant 2") << "OptionCalcul" << QByteArray("2") << display << QStringList{} << "" << 0 << 2;
    QTest::newRow("currency 999") << "Monnaie" << QByteArray("999") << display << QStringList{} << "" << 0 << 1;
    QTest::newRow("capitalisation rules out of range") << "Capitaliser" << QByteArray("-7") << display
                                                       << QStringList{} << "" << 0 << 1;
    QTest::newRow("anatocisme rule of 1 MB") << "Anatocisme" << QByteArray(1 << 20, '1') << display
                                             << QStringList{} << "" << 0 << 1;
    QTest::newRow("paper printer that does not exist")
        << "ImprimantePapier" << QByteArray("Imprimante inexistante") << "CmdImprimer"
        << QStringList{"Q:" + printFailureText(currentPrintSituation(QString())) + kPdfInstead} << "" << 0 << 1;
    QTest::newRow("PDF printer that does not exist")
        << "ImprimantePDF" << QByteArray("Imprimante inexistante") << QString::fromUtf8("CmdCréerPDF")
        << QStringList{"C:" + kPdfFailed} << "" << 0 << 1;
    QTest::newRow("settings file of binary bytes") << "*" << binaryBytes(64 * 1024) << display << QStringList{}
                                                   << "" << 0 << 1;
    QTest::newRow("settings file in UTF-16") << "*" << utf16({"[General]", "IndiceCmbPays=1", "OptionCalcul=2"})
                                             << display << QStringList{} << "" << 0 << 1;
    QTest::newRow("settings file with a line of 1 MB")
        << "*" << "[General]\nOptionCalcul=2\nDossier=" + QByteArray(1 << 20, 'x') + "\n" << display
        << QStringList{unreachable} << "" << 0 << 2;
}

void TestHostileFiles::settings()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, value);
    QFETCH(QString, output);
    QFETCH(QStringList, prompts);
    QFETCH(QString, casesFolder);
    QFETCH(int, country);
    QFETCH(int, choice);

    // A printer that does not exist leaves the default printer in force: on a machine
    // that has one, the statement would really be printed.
    if (output != QStringLiteral("CmdAfficher") && !QPrinterInfo::defaultPrinterName().isEmpty())
        QSKIP("this machine has a default printer");

    Program p;
    const QString userFile = p.dir.filePath(QStringLiteral("dossiers.txt"));
    const QByteArray userBytes("Mes dossiers\r\n");
    const QString ini = p.dir.filePath(QStringLiteral("reglages.ini"));
    if (name == QStringLiteral("*"))
        QVERIFY(writeBytes(ini, value));
    SettingsStore store(ini);
    if (value == "<file>") {
        QVERIFY(writeBytes(userFile, userBytes));
        store.write(name, userFile);
    } else if (name != QStringLiteral("*")) {
        store.write(name, QString::fromLatin1(value));
    }
    store.write(QStringLiteral("MessageFin"), QStringLiteral("1"));
    for (const QString &wanted : prompts)
        expect(p.prompts, wanted);

    p.window = std::make_unique<MainWindow>(MainWindowContext{p.prompts, store, p.clock,
                                                              DataFolders{p.data(), p.shipped()}, QString()});
    p.window->show();
    QCOMPARE(p.window->casesFolder(), casesFolder.isEmpty() ? p.cases() : casesFolder);
    QCOMPARE(p.window->rateFrame()->kind(), test::storedKind(country, choice));
    QVERIFY(p.choose(QStringLiteral("Sain.dos")));
    const QString database = p.data() + QStringLiteral("/Base.db");
    QFile::remove(database);
    p.button(qPrintable(output))->click();
    QApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != p.window.get() && w->isVisible())
            w->close();
    const std::optional<ResultTables> stored = readResultDatabase(database);
    // Every output runs the calculation first; a failed output comes after it.
    QVERIFY(stored || output != QStringLiteral("CmdAfficher"));
    QCOMPARE(p.verify(), QString());
    p.window->close();
    p.window.reset();
    if (value == "<file>")
        QCOMPARE(bytesOf(userFile), userBytes);
}

// ---------------------------------------------------------------------------------------
// The result database

void TestHostileFiles::resultDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<bool>("computes");
    QTest::addColumn<bool>("setAside"); // the file found kept whole as "Base.db.corrompu"

    QTest::newRow("garbage bytes") << "garbage" << QStringList{} << true << true;
    QTest::newRow("zero-length file") << "empty" << QStringList{} << true << false;
    QTest::newRow("a database of other tables") << "others" << QStringList{} << true << false;
    QTest::newRow("GLOBAL of another shape") << "foreign" << QStringList{} << true << true;
    QTest::newRow("an SQLite file cut short") << "cut" << QStringList{} << true << true;
    // Not even a backup can be made: the program says so and ends.
    QTest::newRow("a folder in its place") << "folder" << QStringList{"C:" + kDatabaseIncident} << false << false;
}

void TestHostileFiles::resultDatabase()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, prompts);
    QFETCH(bool, computes);
    QFETCH(bool, setAside);

    Program p;
    const QString base = p.data() + QStringLiteral("/Base.db");
    QDir().mkpath(p.data());
    if (kind == QStringLiteral("garbage")) {
        QVERIFY(writeBytes(base, binaryBytes(64 * 1024)));
    } else if (kind == QStringLiteral("empty")) {
        QVERIFY(writeBytes(base, QByteArray()));
    } else if (kind == QStringLiteral("folder")) {
        QVERIFY(QDir().mkpath(base + QStringLiteral("/Résultats")));
    } else {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hostile"));
            db.setDatabaseName(base);
            QVERIFY(db.open());
            QSqlQuery q(db);
            if (kind == QStringLiteral("foreign")) {
                QVERIFY(q.exec(QStringLiteral("CREATE TABLE GLOBAL (Nom INTEGER, Autre BLOB)")));
                QVERIFY(q.exec(QStringLiteral("INSERT INTO GLOBAL VALUES (1, x'00')")));
            } else {
                QVERIFY(db.transaction());
                QVERIFY(q.exec(QStringLiteral("CREATE TABLE Clients (Nom TEXT)")));
                for (int i = 0; i < 2000; ++i)
                    QVERIFY(q.exec(QStringLiteral("INSERT INTO Clients VALUES ('Client %1')").arg(i)));
                QVERIFY(db.commit());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("hostile"));
        if (kind == QStringLiteral("cut")) {
            const QByteArray whole = bytesOf(base);
            QVERIFY(writeBytes(base, whole.left(whole.size() / 3)));
        }
    }
    const QByteArray found = bytesOf(base);
    for (const QString &wanted : prompts)
        expect(p.prompts, wanted);

    p.open();
    QCOMPARE(p.window->startUpFailed(), kind == QStringLiteral("folder"));
    if (p.window->startUpFailed()) {
        QCOMPARE(p.verify(), QString());
        QVERIFY(QFileInfo(base + QStringLiteral("/Résultats")).isDir());
        return;
    }
    QVERIFY(p.choose(QStringLiteral("Sain.dos")));
    const std::optional<ResultTables> stored = p.display();
    QCOMPARE(stored.has_value(), computes);
    p.window->close();
    QCOMPARE(p.verify(), QString());
    // No case data stays behind after the shut-down.
    QVERIFY(!readResultDatabase(base));
    if (setAside)
        QCOMPARE(bytesOf(base + QStringLiteral(".corrompu")), found);
    if (kind == QStringLiteral("others")) {
        // The tables that were there before are still there.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(base);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Clients")) && q.next());
        QCOMPARE(q.value(0).toInt(), 2000);
        q.finish();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }
}

// ---------------------------------------------------------------------------------------
// The help files of the menu

void TestHostileFiles::helpFiles_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("inData");     // the user's own copy in the data folder
    QTest::addColumn<bool>("inShipped");  // the shipped copy

    for (const auto &[menu, file] : {std::pair{"MnuInfosPlus", "InfosPlus.txt"}, std::pair{"ImSavoir2", "InfosPlus2.txt"}}) {
        QTest::addRow("%s: the user's own copy", file) << menu << file << true << true;
        QTest::addRow("%s: missing, the shipped copy taken", file) << menu << file << false << true;
        QTest::addRow("%s: missing everywhere", file) << menu << file << false << false;
    }
}

void TestHostileFiles::helpFiles()
{
    QFETCH(QString, menu);
    QFETCH(QString, file);
    QFETCH(bool, inData);
    QFETCH(bool, inShipped);

    Program p;
    const QString own = p.data() + QLatin1Char('/') + file;
    const QByteArray ownBytes = binaryBytes(4096);
    if (inData)
        QVERIFY(writeBytes(own, ownBytes));
    if (!inShipped)
        QFile::remove(p.shipped() + QLatin1Char('/') + file);
    // A file missing everywhere is said missing rather than handed to a viewer that would
    // open nothing.
    const bool missing = !inData && !inShipped;
    if (missing)
        p.prompts.expectMessage(QStringLiteral("Le fichier %1 est introuvable.").arg(QDir::toNativeSeparators(own)),
                                PromptIcon::Exclamation);
    p.open();
    p.window->findChild<QAction *>(menu)->trigger();
    QCOMPARE(p.verify(), QString());
    QCOMPARE(p.urls.opened, missing ? QList<QUrl>{} : QList<QUrl>{QUrl::fromLocalFile(own)});
    if (inData)
        QCOMPARE(bytesOf(own), ownBytes);
    else if (inShipped)
        QCOMPARE(bytesOf(own), bytesOf(p.shipped() + QLatin1Char('/') + file));
    else
        QVERIFY(!QFileInfo::exists(own));
}

// ---------------------------------------------------------------------------------------
// Downloaded files: what the start-up refresh and the update offer accept from the site

void TestHostileFiles::downloadedTables_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("installed");

    QTest::newRow("binary") << binaryBytes(64 * 1024) << false;
    QTest::newRow("UTF-16") << utf16(rateLines(20)) << false;
    QTest::newRow("a line of 1 MB") << crlf({"01/01/2019;3", QString(1 << 20, '7')}) << false;
    QTest::newRow("a rate of 1 MB of digits") << crlf({"01/01/2019;" + QString(1 << 20, '7')}) << false;
    QTest::newRow("NUL bytes inside a line") << QByteArray("01/01/2019;3\r\n01/01/2020;4\0\0\r\n", 30) << false;
    QTest::newRow("950 periods on one day") << crlf(rateLines(950, QStringLiteral("01/01/2020"))) << false;
    QTest::newRow("negative rate") << crlf({"01/01/2019;-0,5", "01/01/2020;1"}) << true;
    // Real dates of the calendar, but no table's: refused, like a rate of 1 000 %.
    QTest::newRow("dates of years 1 and 9999") << crlf({"01/01/0001;4", "31/12/9999;5"}) << false;
    QTest::newRow("a rate of 1 000 %") << crlf({"01/01/2019;3", "01/01/2020;1000"}) << false;
}

void TestHostileFiles::downloadedTables()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, installed);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("FrancePro.txt.telecharge"));
    const QString target = dir.filePath(QStringLiteral("FrancePro.txt"));
    const QByteArray before = crlf({"01/01/2019;3,4", "01/07/2019;3,26"});
    QVERIFY(writeBytes(source, body));
    QVERIFY(writeBytes(target, before));
    QCOMPARE(installDownloadedTable(source, target, Date::fromYmd(2026, 12, 13)), installed);
    if (!installed)
        QCOMPARE(bytesOf(target), before);
    else
        QCOMPARE(readTextLines(target), readTextLines(source));
}

void TestHostileFiles::downloadedVersion_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("version"); // "" when nothing is offered

    QTest::newRow("binary") << binaryBytes(64 * 1024) << "";
    QTest::newRow("UTF-16 with its mark") << utf16({"9.9.9"}) << "";
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF" "9.9.9\r\n") << "9.9.9";
    QTest::newRow("a first line of 1 MB") << QByteArray(1 << 20, '9') << "";
    QTest::newRow("a version of huge numbers") << QByteArray("99999999999999999999.1.1") << "99999999999999999999.1.1";
    QTest::newRow("NUL inside the version") << QByteArray("9.9\0.9\n", 7) << "";
}

void TestHostileFiles::downloadedVersion()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, version);
    // The lines as the update check takes them from the downloaded file.
    const std::optional<PublishedVersion> published =
        parseVersionFile(QString::fromUtf8(body).split(QLatin1Char('\n')));
    QCOMPARE(published ? published->version : QString(), version);
    if (published)
        QVERIFY(published->sha256.isEmpty());
}

QTEST_MAIN(TestHostileFiles)
#include "test_hostilefiles.moc"

/*
 * Qt Test cases for how the main window starts and stops: the first-run settings, taking back or
 * refusing a leftover working copy, the wording of the recovery question, what closing saves and
 * removes, and stopping on a data folder that cannot be written. Most tests build a Fixture, put
 * files in its cases folder and values in its settings, and queue the prompts they expect on
 * f.prompts. They then call f.open() or close the window, and f.verify() returns an empty string
 * only when every queued prompt was raised as scripted. The expectations must be queued before the
 * call that raises them.
 */
#include "window/app/casescontroller.h"
#include "window/app/mainwindow.h"
#include "window/app/startup.h"

#include "window/caseentry/casefields.h"
#include "core/casefiles/casefilereader.h"
#include "core/casefiles/casefilewriter.h"
#include "core/common/clock.h"
#include "core/common/settingsstore.h"
#include "core/common/textfile.h"
#include "core/statement/resultdatabase.h"
#include "window/rates/rateframe.h"
#include "support/readonlyfolder.h"
#include "support/samplecase.h"
#include "support/scriptedprompts.h"
#include "support/windowfixture.h"

#include "support/testvalues.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::ScriptedPrompts;
using F = CaseField;

namespace {

struct Fixture : test::WindowFixture {
    // Every window in these tests gets MessageFin set to "1". The network tests' own comment ties
    // this value to the closing feedback prompt, so closing here raises no prompt that is not
    // scripted.
    Fixture() { settings.write(QStringLiteral("MessageFin"), QStringLiteral("1")); }
};

CaseData sample(const QString &name, const QString &amount)
{
    // Only the name and amount vary between samples, so the amount shown after opening tells which
    // file was loaded.
    return test::sampleCase(name, amount, QStringLiteral("01/01/2023"));
}

// Dates the file's last change, as the last typing into the case did.
bool typedAt(const QString &path, const QDateTime &when)
{
    QFile file(path);
    // The file is opened read-write before its time is set. If the open fails, the function
    // returns false and the caller's QVERIFY stops the test. The recovery question prints this
    // time as date and hour, so 10/12/2026 17:05 reads "saisi le 10/12/2026 à 17:05".
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    void firstRunSettings();
    void leftoverWorkingCopy_data();
    void leftoverWorkingCopy();
    void recoverQuestionNamesTheCase_data();
    void recoverQuestionNamesTheCase();
    void shutDownStoresAndCleans();
    void unwritableDataFolderIsNamed_data();
    void unwritableDataFolderIsNamed();
};

void TestStartUp::firstRunSettings()
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
    // On a store holding none of these keys the call returns true and writes all eight values.
    QVERIFY(writeFirstRunSettings(settings));
    const std::pair<const char *, const char *> expected[] = {
        {"Calendrier", "0"}, {"Capitaliser", "1"}, {"Clavier", "0"}, {"Entete", "1"},
        {"Anatocisme", "1"}, {"Maj", "0"},         {"MajTaux", "1"}, {"Monnaie", "0"}};
    for (const auto &[name, value] : expected)
        QCOMPARE(settings.read(QLatin1String(name)), QLatin1String(value));
    settings.write(QStringLiteral("Entete"), QStringLiteral("0"));
    // A second call returns false and keeps the user's changed Entete value. It only fills a store
    // that is still empty of them.
    QVERIFY(!writeFirstRunSettings(settings));
    QCOMPARE(settings.read(QStringLiteral("Entete")), QStringLiteral("0"));

    // With them, the window starts on France, professionals, without the L211-18 box.
    Fixture f;
    writeFirstRunSettings(f.settings);
    f.open();
    QCOMPARE(f.window->rateFrame()->kind(), RateTableKind::professionals());
    QVERIFY(f.window->findChild<QRadioButton *>(QStringLiteral("OptPro"))->isChecked());
    QVERIFY(f.window->caseFields()->widget(F::L211)->isHidden());
    QCOMPARE(f.verify(), QString());
}

void TestStartUp::leftoverWorkingCopy_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("copyName");
    QTest::addColumn<QString>("country"); // the table in use when the window was left
    // The country column is the IndiceCmbPays index stored before the window opens: "0", "1" or
    // "2".
    QTest::newRow("taken back") << true << kWorkingCopyName << "0";
    QTest::newRow("refused") << false << kWorkingCopyName << "0";
    QTest::newRow("an earlier version's copy taken back") << true << kEarlierWorkingCopyName << "0";
    QTest::newRow("an earlier version's copy refused") << false << kEarlierWorkingCopyName << "0";
    // A crash while a case on the Belgian table was typed loses it no more than another.
    QTest::newRow("left on the Belgian table, taken back") << true << kWorkingCopyName << "1";
    QTest::newRow("left on the user's own table, taken back") << true << kWorkingCopyName << "2";
}

void TestStartUp::leftoverWorkingCopy()
{
    QFETCH(bool, answer);
    QFETCH(QString, copyName);
    QFETCH(QString, country);
    Fixture f;
    f.settings.write(QStringLiteral("IndiceCmbPays"), country);
    // The saved case holds 1 000,00 and the working copy holds 1 500,00, so the amount shown tells
    // which one the answer kept.
    saveCaseFile(f.cases(), QStringLiteral("Dupont.dos"), sample("Dupont", "1 000,00"));
    writeTextLines(f.cases() + "/" + copyName, caseFileLines(sample("Dupont", "1 500,00")));
    QVERIFY(typedAt(f.cases() + "/" + copyName, QDateTime(QDate(2026, 12, 10), QTime(17, 5))));
    f.prompts.expectQuestion(
        QStringLiteral("Voulez-vous récupérer le dossier en cours « Dupont », saisi le 10/12/2026 à 17:05 ?"), answer,
        PromptIcon::None);
    f.open();
    QCOMPARE(f.verify(), QString());
    // Whatever the answer, the working copy is gone after opening and only the saved case file is
    // left.
    QCOMPARE(QDir(f.cases()).entryList(QDir::Files), QStringList{"Dupont.dos"});
    if (answer) {
        // The working copy wins over the saved case, and saving goes back to its file.
        QCOMPARE(f.edit(F::InitialAmount)->text(), QStringLiteral("1 500,00"));
        QCOMPARE(f.window->caseFields()->caseNameBox()->currentText(), QStringLiteral("Dupont"));
        QCOMPARE(f.window->cases()->currentFileName(), QStringLiteral("Dupont.dos"));
    } else {
        // After a refusal no case is loaded, so the amount field stays empty.
        QCOMPARE(f.edit(F::InitialAmount)->text(), QString());
    }
}

void TestStartUp::recoverQuestionNamesTheCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("typed");
    QTest::addColumn<QString>("question");
    QTest::newRow("named, in the morning")
        << "Me Dupré & fils" << QDateTime(QDate(2026, 3, 2), QTime(9, 7))
        << "Voulez-vous récupérer le dossier en cours « Me Dupré & fils », saisi le 02/03/2026 à 09:07 ?";
    // The name is trimmed before it is quoted: "  Martin  " becomes « Martin ».
    QTest::newRow("blanks around the name") << "  Martin  " << QDateTime(QDate(2025, 12, 31), QTime(23, 59))
                                            << "Voulez-vous récupérer le dossier en cours « Martin », saisi le "
                                               "31/12/2025 à 23:59 ?";
    // With no name, the question drops the quotes and says "(sans nom)". Midnight is printed as
    // 00:00.
    QTest::newRow("never named") << "" << QDateTime(QDate(2026, 12, 13), QTime(0, 0))
                                 << "Voulez-vous récupérer le dossier en cours (sans nom), saisi le 13/12/2026 à 00:00 ?";
}

void TestStartUp::recoverQuestionNamesTheCase()
{
    QFETCH(QString, name);
    QFETCH(QDateTime, typed);
    QFETCH(QString, question);
    Fixture f;
    writeWorkingCopy(f.cases(), sample(name, "1 500,00"));
    QVERIFY(typedAt(QDir(f.cases()).filePath(kWorkingCopyName), typed));
    f.prompts.expectQuestion(question, false, PromptIcon::None);
    f.open();
    QCOMPARE(f.verify(), QString());
}

void TestStartUp::shutDownStoresAndCleans()
{
    Fixture f;
    saveCaseFile(f.cases(), QStringLiteral("Martin.dos"), sample("Martin", "2 000,00"));
    f.open();
    f.window->show();
    f.window->cases()->choose(0);
    // The test expects this choice to be stored as OptionCalcul "4" once the window has closed.
    f.window->findChild<QRadioButton *>(QStringLiteral("OptBdF"))->click();
    // Typed, the window closed before the typing pause has passed.
    f.edit(F::InitialAmount)->clear();
    QTest::keyClicks(f.edit(F::InitialAmount), QStringLiteral("2 500,00"));
    // An empty result database is put in place so closing has one to clear. The check on
    // readResultDatabase then expects nothing to be read back.
    writeResultDatabase(f.data() + "/Base.db", ResultTables{});
    // Answering yes to the save question is what puts 2 500,00 into Martin.dos.
    f.prompts.expectQuestion(kSaveCaseQuestion, true, PromptIcon::Question);
    f.window->close();
    QCOMPARE(f.verify(), QString());
    // The pause runs out behind the close: a copy written then would be offered back as a
    // crashed case at the next start.
    QTest::qWait(1500);
    QCOMPARE(f.settings.read(QStringLiteral("OptionCalcul")), QStringLiteral("4"));
    QCOMPARE(f.settings.read(QStringLiteral("IndiceCmbPays")), QStringLiteral("0"));
    QVERIFY(!QFileInfo::exists(f.cases() + "/" + kWorkingCopyName));
    QVERIFY(!readResultDatabase(f.data() + "/Base.db")); // no case data left behind
    QCOMPARE(readCaseFile(f.cases() + "/Martin.dos", false)->data.initialAmount, QStringLiteral("2 500,00"));

    // Nothing of the window outlives it.
    const QPointer<QObject> cases = f.window->cases();
    f.window.reset();
    QVERIFY(cases.isNull());
}

void TestStartUp::unwritableDataFolderIsNamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only folder") << "read-only" << "accès refusé (droits insuffisants sur le dossier)";
    QTest::newRow("a file in place of the folder") << "file" << "ce n'est pas un dossier";
}

// The window says which folder and why, and stops, rather than advising an update of the
// program that would change nothing.
void TestStartUp::unwritableDataFolderIsNamed()
{
#ifndef Q_OS_UNIX
    // Read-only folders are only set up on Unix, so other platforms skip this case.
    QSKIP("folder permissions are tested on Unix only");
#else
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    test::ReadOnlyFolder readOnly;
    QString data = readOnly.path();
    // In the "file" kind, the data path names a regular file rather than a folder, and the folder
    // around it is not locked.
    if (kind == QLatin1String("file")) {
        data = readOnly.filePath(QStringLiteral("fichier"));
        QVERIFY(writeTextLines(data, {"pas un dossier"}));
    } else {
        // The identity file is written before lock(), since the folder takes no new file after it
        // is locked.
        QVERIFY(writeTextLines(readOnly.filePath(QStringLiteral("identite.txt")),
                               {"Cabinet Test", "", "", "", "", "", "", "", "", "Taux0France.txt", " 0 "}));
        QVERIFY(readOnly.lock());
    }
    QTemporaryDir settingsDir;
    SettingsStore settings(settingsDir.filePath(QStringLiteral("settings.ini")));
    // No Fixture is used here, so the test builds its own settings, clock and prompts and sets
    // MessageFin itself.
    settings.write(QStringLiteral("MessageFin"), QStringLiteral("1"));
    FixedClock clock(Date::fromYmd(2026, 12, 13));
    ScriptedPrompts prompts;
    // The expected message names the folder with native separators, followed by the reason from
    // the data row.
    prompts.expectMessage(QStringLiteral("Le dossier de données %1 ne peut pas être modifié : %2.\n"
                                         "Le programme y enregistre ses tables des taux, sa copie de travail et ses "
                                         "résultats. Veuillez vérifier les droits d'accès à ce dossier, puis relancer "
                                         "le programme.")
                              .arg(QDir::toNativeSeparators(data), reason),
                          PromptIcon::Critical);
    // The window is built and destroyed inside the lambda. Only its startUpFailed flag leaves it,
    // and that flag must be true.
    const bool failed = readOnly.asNobody([&] {
        MainWindow window(MainWindowContext{prompts, settings, clock,
                                            DataFolders{data, QStringLiteral(MORATIX_SHIPPED_DATA "/rates")}, QString()});
        return window.startUpFailed();
    });
    QVERIFY(failed);
    QCOMPARE(prompts.verify(), QString());
#endif
}

QTEST_MAIN(TestStartUp)
#include "test_startup.moc"

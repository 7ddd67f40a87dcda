/*
 * Checks when a working rate table counts as changed against the table file it came from, and what
 * saving it rewrites. isRateTableModified compares the two files line by line and weighs the table
 * kind against the MajTaux setting. saveModifiedRateTable copies the working file over the chosen
 * table, and for France over the variant file of the choice too. After a save, the check must read
 * the files as unmodified.
 */
#include "core/common/settingsstore.h"
#include "core/common/textfile.h"
#include "core/rates/ratetablesaving.h"
#include "support/filebytes.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::bytesOf;
using moratix::test::writeBytes;

namespace {

// Written with writeTextLines as the working file. The saved files are compared with its bytes
// read back, so the line ends are whatever that writer puts.
const QStringList kTable{"01/01/2020;3,15", "01/07/2020;3,11", "01/01/2021;3,14"};

} // namespace

class TestRateTableSaving : public QObject {
    Q_OBJECT
private slots:
    void question()
    {
        // Pins the question's exact French text, accents included.
        QCOMPARE(kRateTableModifiedQuestion,
                 QString::fromUtf8("Vous avez modifié la table des taux. Voulez-vous l'enregistrer ?"));
    }

    void isModified_data()
    {
        // MajTaux as stored in the settings; an empty string leaves the key unwritten.
        QTest::addColumn<QString>("majTaux");
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QByteArray>("working");   // "<missing>": no working file
        QTest::addColumn<QByteArray>("chosen");    // "<missing>": no table file
        QTest::addColumn<bool>("modified");

        const QByteArray table = "01/01/2020;3,15\r\n01/07/2020;3,11\r\n";
        const QByteArray onePeriodMore = table + "01/01/2021;3,14\r\n";
        const QByteArray rateChanged = "01/01/2020;3,15\r\n01/07/2020;3,12\r\n";
        const QByteArray missing = "<missing>";

        // A user table is reported modified whether MajTaux is 0 or 1.
        QTest::newRow("user table, one period added, MajTaux 0")
            << "0" << 2 << 0 << onePeriodMore << table << true;
        QTest::newRow("user table, one period added, MajTaux 1")
            << "1" << 3 << 0 << onePeriodMore << table << true;
        // With MajTaux 1, an edited France or Belgique table is not reported, since the next
        // update replaces it; with MajTaux 0 it is.
        QTest::newRow("France edited, MajTaux 1: lost at the next update")
            << "1" << 0 << 2 << onePeriodMore << table << false;
        QTest::newRow("Belgique edited, MajTaux 1") << "1" << 1 << 0 << rateChanged << table << false;
        QTest::newRow("France edited, MajTaux 0") << "0" << 0 << 1 << rateChanged << table << true;
        // Read as its first-run value, on: the next start-up replaces the table anyway.
        QTest::newRow("France edited, MajTaux missing: on, as on the first run")
            << "" << 0 << 4 << rateChanged << table << false;
        // The ECB variant row is not reported, even with MajTaux 0.
        QTest::newRow("ECB variant edited, MajTaux 0") << "0" << 0 << 3 << onePeriodMore << table << false;
        QTest::newRow("same lines") << "0" << 2 << 0 << table << table << false;
        QTest::newRow("same line count, one rate changed") << "0" << 2 << 0 << rateChanged << table << true;
        QTest::newRow("one period removed") << "0" << 2 << 0 << table << onePeriodMore << true;
        // Lines are compared as text, so LF endings and no final line end still match the CRLF
        // table.
        QTest::newRow("line ends are not part of the text")
            << "0" << 2 << 0 << QByteArray("01/01/2020;3,15\n01/07/2020;3,11") << table << false;
        // Missing and empty are told apart. An empty working file differs from a table with lines,
        // a missing one means nothing to save, and a missing table file counts as modified.
        QTest::newRow("empty working file") << "0" << 2 << 0 << QByteArray() << table << true;
        QTest::newRow("working file missing") << "0" << 2 << 0 << missing << table << false;
        QTest::newRow("table file missing") << "0" << 2 << 0 << table << missing << true;
    }

    void isModified()
    {
        QFETCH(QString, majTaux);
        QFETCH(int, country);
        QFETCH(int, choice);
        QFETCH(QByteArray, working);
        QFETCH(QByteArray, chosen);
        QFETCH(bool, modified);

        QTemporaryDir dir;
        const QString workingFile = dir.filePath("Taux.txt");
        const QString chosenFile = dir.filePath("Taux2Perso.txt");
        // The "<missing>" marker skips the write, so the file never exists.
        if (working != "<missing>")
            QVERIFY(writeBytes(workingFile, working));
        if (chosen != "<missing>")
            QVERIFY(writeBytes(chosenFile, chosen));
        SettingsStore settings(dir.filePath("settings.ini"));
        if (!majTaux.isEmpty())
            QVERIFY(settings.write("MajTaux", majTaux));

        QCOMPARE(isRateTableModified(workingFile, chosenFile, test::storedKind(country, choice), settings), modified);
    }

    void save_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("rewritten");

        // For France, both the chosen Taux0France.txt and the variant file of the choice are
        // rewritten. For Belgique and a user table, only their own file is rewritten.
        QTest::newRow("France, individuals: table and variant file")
            << 0 << 2 << "Taux0France.txt" << QStringList{"Taux0France.txt", "FrancePart.txt"};
        QTest::newRow("France, professionals")
            << 0 << 1 << "Taux0France.txt" << QStringList{"Taux0France.txt", "FrancePro.txt"};
        QTest::newRow("France, Banque de France")
            << 0 << 4 << "Taux0France.txt" << QStringList{"Taux0France.txt", "FranceBdF.txt"};
        QTest::newRow("Belgique") << 1 << 0 << "Taux1Belgique.txt" << QStringList{"Taux1Belgique.txt"};
        QTest::newRow("user table: the variant is not touched")
            << 2 << 1 << "Taux2Perso.txt" << QStringList{"Taux2Perso.txt"};
    }

    void save()
    {
        QFETCH(int, country);
        QFETCH(int, choice);
        QFETCH(QString, chosen);
        QFETCH(QStringList, rewritten);

        QTemporaryDir dir;
        // Every table starts with the same old line. Any file the save rewrites then shows the
        // working bytes, and every other file keeps the old ones.
        const QStringList tables{"Taux0France.txt", "FrancePro.txt", "FrancePart.txt", "FranceBCE.txt",
                                 "FranceBdF.txt", "Taux1Belgique.txt", "Taux2Perso.txt"};
        const QByteArray old = "01/01/2000;1\r\n";
        for (const QString &name : tables)
            QVERIFY(writeBytes(dir.filePath(name), old));
        QVERIFY(writeTextLines(dir.filePath("Taux.txt"), kTable));
        const QByteArray working = bytesOf(dir.filePath("Taux.txt"));

        QVERIFY(saveModifiedRateTable(dir.path(), chosen, test::storedKind(country, choice)));

        for (const QString &name : tables)
            QCOMPARE(bytesOf(dir.filePath(name)), rewritten.contains(name) ? working : old);
        // After saving, the check reads the files as unmodified, using a settings file that was
        // never written.
        QVERIFY(!isRateTableModified(dir.filePath("Taux.txt"), dir.filePath(chosen), test::storedKind(country, choice),
                                     SettingsStore(dir.filePath("settings.ini"))));
    }

    // Without a working file, saving returns false, rewrites neither file and creates no other
    // file, as the count of two shows.
    void saveWithoutWorkingFileChangesNothing()
    {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("Taux0France.txt"), "01/01/2000;1\r\n"));
        QVERIFY(writeBytes(dir.filePath("FrancePart.txt"), "01/01/2000;1\r\n"));

        QVERIFY(!saveModifiedRateTable(dir.path(), "Taux0France.txt", RateTableKind::individuals()));
        QCOMPARE(bytesOf(dir.filePath("Taux0France.txt")), QByteArray("01/01/2000;1\r\n"));
        QCOMPARE(bytesOf(dir.filePath("FrancePart.txt")), QByteArray("01/01/2000;1\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    // An empty table name makes the save return false, yet FrancePart.txt still receives the
    // working file's bytes.
    void saveWithoutTableNameStillWritesTheVariant()
    {
        QTemporaryDir dir;
        QVERIFY(writeTextLines(dir.filePath("Taux.txt"), kTable));

        QVERIFY(!saveModifiedRateTable(dir.path(), QString(), RateTableKind::individuals()));
        QCOMPARE(bytesOf(dir.filePath("FrancePart.txt")), bytesOf(dir.filePath("Taux.txt")));
    }
};

QTEST_GUILESS_MAIN(TestRateTableSaving)
#include "test_ratetablesaving.moc"

/*
 * Tests the record of rate checks that sits in a data folder beside the rate tables, and the line
 * about rate freshness built from it. recordRateCheck writes one "file;day checked;newest row"
 * line per table. readRateCheckRecord reads those lines back, readSortedRateTable attaches the
 * folder's whole record to a table reading, and ratesFreshness turns a table kind plus a reading
 * into the line shown to the user. Every slot builds its own files in a fresh QTemporaryDir, so no
 * test sees another's record.
 */
#include "core/calc/ratecheckrecord.h"
#include "core/calc/ratesfreshness.h"
#include "core/calc/ratetablekind.h"
#include "core/calc/ratetablereading.h"
#include "core/calc/workingratetable.h"
#include "core/common/programversion.h"
#include "support/filebytes.h"
#include "support/testvalues.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::bytesOf;
using moratix::test::dmy;
using moratix::test::writeBytes;

// Lets RateTableKind be a QTest column type. Without it, addColumn<RateTableKind> in
// lineOfEachKind_data would not compile.
Q_DECLARE_METATYPE(moratix::RateTableKind)

namespace {

// Half-yearly rows, the newest of the first half of 2026.
const QByteArray kLegalTable = "01/07/2025;2,76\r\n01/01/2026;2,62\r\n";
// Rows at decisions, the newest from 17/06/2026, written out of order.
const QByteArray kEcbTable = "17/06/2026;2,40\r\n01/01/1999;3,00\r\n11/06/2025;2,15\r\n";

// Opening of the line for a table that was never checked. It is built from programVersion, so the
// expectations follow whatever version is running instead of a fixed text.
QString shippedWith() { return QStringLiteral("Taux fournis avec Moratix ") + programVersion(); }

} // namespace

class TestRateChecks : public QObject {
    Q_OBJECT
private slots:
    // The refreshes note a check table by table; each keeps its own last one.
    void recordKeepsEachTablesLastCheck()
    {
        QTemporaryDir data;
        const QString record = data.filePath(kRateCheckFileName);
        QVERIFY(writeBytes(data.filePath("FranceBCE.txt"), kEcbTable));
        QVERIFY(writeBytes(data.filePath("FrancePro.txt"), kLegalTable));

        // The third field is the newest row of the table, 17/06/2026, although that row comes
        // first in kEcbTable and 11/06/2025 comes last. The newest day is therefore found across
        // all rows, not taken from the last line.
        QVERIFY(recordRateCheck(data.path(), data.filePath("FranceBCE.txt"), dmy("12/12/2026")));
        // The record is written with CRLF line ends and days as dd/MM/yyyy.
        QCOMPARE(bytesOf(record), QByteArray("FranceBCE.txt;12/12/2026;17/06/2026\r\n"));
        QVERIFY(recordRateCheck(data.path(), data.filePath("FrancePro.txt"), dmy("12/12/2026")));
        // A second check of FranceBCE.txt replaces its day, 12/12 becoming 13/12, instead of
        // adding a line. The FrancePro.txt line written in between stays untouched.
        QVERIFY(recordRateCheck(data.path(), data.filePath("FranceBCE.txt"), dmy("13/12/2026")));
        QCOMPARE(bytesOf(record), QByteArray("FranceBCE.txt;13/12/2026;17/06/2026\r\n"
                                             "FrancePro.txt;12/12/2026;01/01/2026\r\n"));

        const RateCheckRecord read = readRateCheckRecord(data.path());
        // checkOf returns an optional; each dereference here assumes that table has a line.
        QCOMPARE(read.checkOf("FrancePro.txt")->checkedOn, dmy("12/12/2026"));
        QCOMPARE(read.checkOf("FrancePro.txt")->newestRow, dmy("01/01/2026"));
        // A table with no line in the record gives an empty optional, not a default check.
        QVERIFY(!read.checkOf("FranceBdF.txt"));
        // Nothing else is left in the folder: the record is replaced through a temporary file.
        QCOMPARE(QDir(data.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    // A table that cannot be read whole was not checked: the record stays as it was.
    void unreadableTableLeavesTheRecord_data()
    {
        QTest::addColumn<QByteArray>("table"); // "<missing>": no file
        // The second row's rate "n/c" makes the whole table unreadable, even though the first row
        // is sound.
        QTest::newRow("damaged line") << QByteArray("17/06/2026;2,40\r\n18/06/2026;n/c\r\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("missing") << QByteArray("<missing>");
    }

    void unreadableTableLeavesTheRecord()
    {
        QFETCH(QByteArray, table);
        QTemporaryDir data;
        // A prior check is written first so the test can prove that a failed recording leaves it
        // byte for byte.
        const QByteArray earlier = "FranceBCE.txt;01/06/2026;11/06/2025\r\n";
        QVERIFY(writeBytes(data.filePath(kRateCheckFileName), earlier));
        if (table != "<missing>")
            QVERIFY(writeBytes(data.filePath("FranceBCE.txt"), table));
        // recordRateCheck returns false and writes nothing, so a damaged, empty or absent table
        // never shows as checked on 13/12/2026.
        QVERIFY(!recordRateCheck(data.path(), data.filePath("FranceBCE.txt"), dmy("13/12/2026")));
        QCOMPARE(bytesOf(data.filePath(kRateCheckFileName)), earlier);
    }

    // A line the program did not write as it writes them counts as no check at all.
    void unreadableLinesIgnored_data()
    {
        QTest::addColumn<QByteArray>("record");
        // The expected day is compared as text, which lets an empty string stand for "no check
        // read".
        QTest::addColumn<QString>("checkedOn"); // of FranceBCE.txt; "" for never

        QTest::newRow("as written") << QByteArray("FranceBCE.txt;13/12/2026;17/06/2026\r\n") << "13/12/2026";
        // Blanks around the fields are trimmed and a bare LF ends a line as well as CRLF.
        QTest::newRow("LF ends and blanks") << QByteArray(" FranceBCE.txt ; 13/12/2026 ;17/06/2026 \n") << "13/12/2026";
        // When a file name appears twice, the later line wins: the 13/12/2026 check replaces the
        // 01/06/2026 one.
        QTest::newRow("a later line replaces an earlier one")
            << QByteArray("FranceBCE.txt;01/06/2026;11/06/2025\r\nFranceBCE.txt;13/12/2026;17/06/2026\r\n")
            << "13/12/2026";
        // Lines without three fields, with an empty file name, or blank are skipped one by one.
        // They do not spoil the good line between them.
        QTest::newRow("bad lines around a good one")
            << QByteArray("garbage\r\n;13/12/2026;17/06/2026\r\nFranceBCE.txt;13/12/2026;17/06/2026\r\n\r\n")
            << "13/12/2026";
        // A check line needs exactly three fields; two or four make it count as no check.
        QTest::newRow("two fields") << QByteArray("FranceBCE.txt;13/12/2026\r\n") << "";
        QTest::newRow("four fields") << QByteArray("FranceBCE.txt;13/12/2026;17/06/2026;x\r\n") << "";
        // 31/02/2026 is no real day, so the line is dropped rather than its date being moved.
        QTest::newRow("no such day") << QByteArray("FranceBCE.txt;31/02/2026;17/06/2026\r\n") << "";
        // The day must be written as formatDate writes it: a two-digit year such as 26 is refused.
        QTest::newRow("a day not written as the program writes it")
            << QByteArray("FranceBCE.txt;13/12/26;17/06/2026\r\n") << "";
        QTest::newRow("newest row unreadable") << QByteArray("FranceBCE.txt;13/12/2026;n/c\r\n") << "";
        // The explicit size of 10 keeps the leading NUL byte, where the char-pointer constructor
        // alone would stop at it.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe;\x01\r\n\x80\x81", 10) << "";
        QTest::newRow("no record") << QByteArray("<missing>") << "";
    }

    void unreadableLinesIgnored()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, checkedOn);
        QTemporaryDir data;
        if (record != "<missing>")
            QVERIFY(writeBytes(data.filePath(kRateCheckFileName), record));
        const std::optional<RateCheck> check = readRateCheckRecord(data.path()).checkOf("FranceBCE.txt");
        // formatDate turns the day found back into text, so a check read with a different day
        // fails the comparison.
        QCOMPARE(check ? formatDate(check->checkedOn) : QString(), checkedOn);
    }

    // The window and moratix-calc both read a table for a run through readSortedRateTable:
    // the record of the table's folder comes with it.
    void tableReadForARunCarriesItsFoldersRecord()
    {
        QTemporaryDir data;
        // The table is named Taux.txt, yet the FrancePro.txt line is still found below: the
        // reading carries the folder's whole record, not only a line for its own file name.
        QVERIFY(writeBytes(data.filePath("Taux.txt"), kLegalTable));
        QVERIFY(writeBytes(data.filePath(kRateCheckFileName), "FrancePro.txt;13/12/2026;01/01/2026\r\n"));
        const std::optional<RateTableReading> reading = readSortedRateTable(data.filePath("Taux.txt"));
        QVERIFY(reading);
        QCOMPARE(reading->checks.checkOf("FrancePro.txt")->checkedOn, dmy("13/12/2026"));
    }

    void lineOfEachKind_data()
    {
        QTest::addColumn<RateTableKind>("kind");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("line"); // "" for none

        // Two yearly rows; the newest starts 01/01/2026, which gives "taux 2026" when the table
        // was never checked.
        const QByteArray belgium = "01/01/2025;4,50\r\n01/01/2026;4,50\r\n";
        // One line per shipped table. The newest rows here (01/07/2026, 28/10/2026, 01/01/2027)
        // differ from those in the test tables, so each expectation shows whether the record or
        // the table supplied the date.
        const QByteArray checks = "FrancePart.txt;12/12/2026;01/07/2026\r\nFranceBCE.txt;13/12/2026;28/10/2026\r\n"
                                  "FranceBdF.txt;13/12/2026;28/10/2026\r\nTaux1Belgique.txt;02/01/2027;01/01/2027\r\n"
                                  "Taux2Suisse.txt;13/12/2026;01/01/2020\r\n";

        // Never checked: the semester comes from the table's newest row, 01/01/2026, the first
        // half of 2026.
        QTest::newRow("individuals, never checked")
            << RateTableKind::individuals() << kLegalTable << QByteArray()
            << shippedWith() + " (taux légal : 1er semestre 2026)";
        // The FrancePart.txt line gives 01/07/2026 as the newest row, hence the second half of
        // 2026, although the table itself stops at 01/01/2026.
        QTest::newRow("individuals, checked: the newest row then, not the table's")
            << RateTableKind::individuals() << kLegalTable << checks
            << "Taux vérifiés le 12/12/2026 (taux légal : 2e semestre 2026)";
        // The record has no FrancePro.txt line, so the professionals' table reads as shipped even
        // though other tables were checked.
        QTest::newRow("professionals, only other tables checked")
            << RateTableKind::professionals() << kLegalTable << checks
            << shippedWith() + " (taux légal : 1er semestre 2026)";
        // 15/07/1975 is not the first day of a half-year, so the line names the row's day instead
        // of a semester.
        QTest::newRow("legal rate of a year that began on another day")
            << RateTableKind::professionals() << QByteArray("15/07/1975;8\r\n") << QByteArray()
            << shippedWith() + " (taux légal : taux du 15/07/1975)";
        // The newest decision, 17/06/2026, is found although it is written first in kEcbTable.
        QTest::newRow("ECB, never checked: the table's newest decision")
            << RateTableKind::ecb() << kEcbTable << QByteArray()
            << shippedWith() + " (BCE : dernière décision, taux du 17/06/2026)";
        QTest::newRow("ECB, checked") << RateTableKind::ecb() << kEcbTable << checks
                                      << "Taux vérifiés le 13/12/2026 (BCE : dernière décision, taux du 28/10/2026)";
        // The Banque de France kind takes the FranceBdF.txt line, not the FranceBCE.txt one. Both
        // lines hold the same days here, so only the label tells them apart.
        QTest::newRow("Banque de France, checked")
            << RateTableKind::banqueDeFrance() << kEcbTable << checks
            << "Taux vérifiés le 13/12/2026 (Banque de France : dernière décision, taux du 28/10/2026)";
        QTest::newRow("Belgium, never checked") << RateTableKind::belgium() << belgium << QByteArray()
                                                << shippedWith() + " (Belgique : taux 2026)";
        // Both the day checked, 02/01/2027, and the year, 2027 from the newest row 01/01/2027,
        // come from the Taux1Belgique.txt line.
        QTest::newRow("Belgium, checked") << RateTableKind::belgium() << belgium << checks
                                          << "Taux vérifiés le 02/01/2027 (Belgique : taux 2027)";
        // An own table yields no freshness line at all, even though the record holds a
        // Taux2Suisse.txt line.
        QTest::newRow("own table, even with a line of the record")
            << *RateTableKind::ownTable(2) << QByteArray("01/01/2020;5,5\r\n") << checks << QString();
        QTest::newRow("own table never checked") << *RateTableKind::ownTable(3) << kEcbTable << QByteArray()
                                                 << QString();
    }

    void lineOfEachKind()
    {
        QFETCH(RateTableKind, kind);
        QFETCH(QByteArray, table);
        QFETCH(QByteArray, record);
        QFETCH(QString, line);
        QTemporaryDir data;
        QVERIFY(writeBytes(data.filePath("Taux.txt"), table));
        if (!record.isEmpty())
            QVERIFY(writeBytes(data.filePath(kRateCheckFileName), record));
        const std::optional<RateTableReading> reading = readSortedRateTable(data.filePath("Taux.txt"));
        // Only a usable reading reaches ratesFreshness; a failure here points at the table data,
        // not the line.
        QVERIFY(reading && reading->isUsable());
        // An empty optional stands for "no line", which the data rows write as an empty string.
        const std::optional<RatesFreshness> freshness = ratesFreshness(kind, *reading);
        QCOMPARE(freshness ? freshness->line : QString(), line);
        // checkedOn is null exactly when the line opens with the shipped wording, so the date
        // field and the wording cannot disagree.
        if (freshness)
            QCOMPARE(freshness->checkedOn.isNull(), line.startsWith(shippedWith()));
    }
};

// Runs the slots without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestRateChecks)
#include "test_ratechecks.moc"

/*
 * Tests rate tables from reading to saving. parseRateTable is the lenient reading behind the grid:
 * it keeps a row for every non-empty line and leaves undated rows where a line cannot be read.
 * readRateTable and readSortedRateTable are the strict reading a calculation needs, which lists
 * refused lines and decides whether the table is usable. Also covered are rateInForce lookups,
 * adjustRates, sorting, and loading and saving the working table with its backup. The refusal when
 * a case runs on a bad table is tested, and so are the data files shipped with the program. Rows
 * are compared through describe, which writes "-" for a row without a date.
 */
#include "core/calc/calculationrun.h"
#include "core/calc/casedata.h"
#include "core/calc/ratetable.h"
#include "core/calc/ratetablekind.h"
#include "core/calc/ratetablereading.h"
#include "core/calc/ratetablesort.h"
#include "core/calc/workingratetable.h"
#include "core/common/clock.h"
#include "core/common/numberparse.h"
#include "core/common/textfile.h"
#include "support/scriptedprompts.h"
#include "support/testvalues.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::ScriptedPrompts;
using moratix::test::describe;
using moratix::test::dmy;

namespace {

// The title that missingFileIsReported expects on the prompt it checks.
const QString kTitle = QStringLiteral("Calcul des Moratix");


// Joins the build-time MORATIX_SHIPPED_DATA path and "/rates/" by literal concatenation, then
// appends the file name.
QString shipped(const QString &file)
{
    return QStringLiteral(MORATIX_SHIPPED_DATA "/rates/") + file;
}

} // namespace

class TestRateTable : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("rows");

        // An empty line takes no row, and both a decimal comma (3,5) and a dot (3.15) are read.
        QTest::newRow("empty line takes no row")
            << QStringList{"01/01/2020;3,5", "", "01/07/2020;3.15"}
            << QStringList{"01/01/2020 3.5", "01/07/2020 3.15"};
        // A line without ";" becomes an undated row at rate 0 that holds its place between the
        // others.
        QTest::newRow("line without ; leaves an empty row")
            << QStringList{"01/01/2020;3,5", "taux en vigueur", "01/07/2020;3.15"}
            << QStringList{"01/01/2020 3.5", "- 0", "01/07/2020 3.15"};
        // A line of blanks, unlike an empty one, takes a row.
        QTest::newRow("line of blanks takes a row")
            << QStringList{"   "} << QStringList{"- 0"};
        // An impossible day drops only the date; the rate 4,5 stays on an undated row.
        QTest::newRow("date that does not exist keeps its rate on an undated row")
            << QStringList{"31/02/2020;4,5"} << QStringList{"- 4.5"};
        QTest::newRow("empty date part") << QStringList{";3"} << QStringList{"- 3"};
        QTest::newRow("rate of 0") << QStringList{"01/01/2015;0"} << QStringList{"01/01/2015 0"};
        // The lenient reading turns an unreadable rate into 0 instead of refusing it;
        // readsStrictly below refuses the same text.
        QTest::newRow("rate that is not a number reads 0")
            << QStringList{"01/01/2015;n/c"} << QStringList{"01/01/2015 0"};
        // The leading number is taken and the text after it, here " %", is ignored.
        QTest::newRow("rate followed by text")
            << QStringList{"01/01/2015;4,5 %"} << QStringList{"01/01/2015 4.5"};
        // A second ";" ends the rate field, so "3;4" reads as 3.
        QTest::newRow("second ; ends the rate")
            << QStringList{"01/01/2020;3;4"} << QStringList{"01/01/2020 3"};
        QTest::newRow("blanks around date and rate")
            << QStringList{" 01/01/2024 ;  8,01"} << QStringList{"01/01/2024 8.01"};
        // One-digit day and month are accepted and padded when described.
        QTest::newRow("one-digit day and month") << QStringList{"1/7/2023;4,22"} << QStringList{"01/07/2023 4.22"};
        QTest::newRow("file order kept, no sorting")
            << QStringList{"01/07/2020;3,11", "01/01/2020;3,15"}
            << QStringList{"01/07/2020 3.11", "01/01/2020 3.15"};
        // Both fields of "€;œ" are unreadable, giving "- 0", and the next line is read normally.
        QTest::newRow("characters outside ASCII")
            << QStringList{QString::fromUtf8("€;œ"), "01/01/2020;1"} << QStringList{"- 0", "01/01/2020 1"};
    }

    void parse()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, rows);
        QCOMPARE(describe(parseRateTable(lines)), rows);
    }

    void manyRowsAreAllKept()
    {
        // Real tables hold 53 to 62 rows: an old 50-row limit lost the newest rates.
        QStringList lines;
        // Seventy yearly rows from 1960 to 2029 at rates 10 to 79, so the rate of each year is its
        // year minus 1950.
        for (int year = 1960; year < 2030; ++year)
            lines << QStringLiteral("01/01/%1;%2").arg(year).arg(year - 1950);
        const RateTable table = parseRateTable(lines);
        QCOMPARE(table.rows.size(), std::size_t(70));
        // 15/06/2029 falls in the last row, 2029, giving 79; if the tail were lost it would not.
        QCOMPARE(rateInForce(table, dmy("15/06/2029")).toDouble(), 79.0);
        // 31/12/2028 still belongs to the 2028 row: 2028 − 1950 = 78.
        QCOMPARE(rateInForce(table, dmy("31/12/2028")).toDouble(), 78.0);
    }

    void hostileFileIsCapped()
    {
        QStringList lines;
        // Five lines more than kMaxRateRows; parseRateTable keeps exactly kMaxRateRows rows and
        // drops the rest.
        for (int i = 0; i < kMaxRateRows + 5; ++i)
            lines << QStringLiteral("01/01/2020;1");
        QCOMPARE(parseRateTable(lines).rows.size(), std::size_t(kMaxRateRows));
    }

    void lookup_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("date");
        QTest::addColumn<double>("rate");

        // Changes on 01/01, 15/03 and 01/07/2020 at 3,5, 1 and 3,15.
        const QStringList three{"01/01/2020;3,5", "15/03/2020;1", "01/07/2020;3,15"};
        // Before the first row, the lookup gives that row's rate rather than 0.
        QTest::newRow("before the first row: the first row's rate") << three << "31/12/2019" << 3.5;
        QTest::newRow("start day of the first row") << three << "01/01/2020" << 3.5;
        // A row covers up to the day before the next row starts.
        QTest::newRow("day before a change") << three << "14/03/2020" << 3.5;
        QTest::newRow("start day of a change") << three << "15/03/2020" << 1.0;
        QTest::newRow("day before the last row") << three << "30/06/2020" << 1.0;
        QTest::newRow("start day of the last row") << three << "01/07/2020" << 3.15;
        QTest::newRow("long after the last row: the last row's rate") << three << "01/01/2090" << 3.15;

        // "taux" makes an empty row, so 01/08/2020 gets 3,5: the lookup never reaches the
        // 01/07/2020 row.
        const QStringList gap{"01/01/2020;3,5", "taux", "01/07/2020;3,15"};
        QTest::newRow("an empty row ends the lookup") << gap << "01/08/2020" << 3.5;
        // 31/06 is no real day; the undated row stops the lookup just as an empty one does.
        const QStringList undated{"01/01/2020;3,5", "31/06/2020;9", "01/07/2020;3,15"};
        QTest::newRow("an undated row ends the lookup") << undated << "01/08/2020" << 3.5;
        // A rate of 0 is returned as in force, not skipped as missing.
        QTest::newRow("rate of 0 is a rate") << QStringList{"01/01/2015;0", "01/01/2016;2"} << "31/12/2015" << 0.0;
        // With no rows the lookup gives 0.
        QTest::newRow("empty table") << QStringList{} << "01/01/2020" << 0.0;
    }

    void lookup()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, date);
        QFETCH(double, rate);
        QCOMPARE(rateInForce(parseRateTable(lines), dmy(date)).toDouble(), rate);
    }

    void adjust_data()
    {
        QTest::addColumn<QString>("plus");
        QTest::addColumn<QString>("times");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");

        // Rows 3 and 0.76: the shift comes before the multiplier.
        QTest::newRow("(0.5 + 3) x 2 = 7") << "0.5" << "2" << "7" << "2.52";
        // A multiplier of 0 is not applied, but the shift still is: 3 + 0.5 = 3.5 and 0.76 + 0.5 =
        // 1.26.
        QTest::newRow("multiplier 0 leaves the rates") << "0.5" << "0" << "3.5" << "1.26";
        // A negative multiplier is not applied either; with no shift the rates are unchanged.
        QTest::newRow("negative multiplier leaves the rates") << "0" << "-1" << "3" << "0.76";
        // A negative shift can push a rate below zero: (0.76 − 1) × 1.5 = −0.36, while (3 − 1) ×
        // 1.5 = 3.
        QTest::newRow("negative shift") << "-1" << "1.5" << "3" << "-0.36";
        QTest::newRow("nothing to do") << "0" << "0" << "3" << "0.76";
        // Exact decimals: a multiplier of three places on a rate of two gives all five.
        QTest::newRow("(0.76 + 0.125) x 1.333 = 1.179705") << "0.125" << "1.333" << "4.165625" << "1.179705";
    }

    void adjust()
    {
        QFETCH(QString, plus);
        QFETCH(QString, times);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // The two rows 3 and 0,76 used by every case.
        RateTable table = parseRateTable({"01/01/2020;3", "01/07/2020;0,76"});
        // leadingDecimal reads the texts as exact decimals, so the comparisons below are exact,
        // not floating-point.
        adjustRates(table, leadingDecimal(plus), leadingDecimal(times));
        QCOMPARE(table.rows.size(), std::size_t(2));
        QCOMPARE(table.rows[0].rate, leadingDecimal(first));
        QCOMPARE(table.rows[1].rate, leadingDecimal(second));
        // Adjusting changes only rates; the row count and start days stay.
        QCOMPARE(table.rows[1].start, dmy("01/07/2020"));
    }

    void save_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("saved");

        // The second of two identical neighbouring rows is dropped on save.
        QTest::newRow("repeated row saved once")
            << QStringList{"01/01/2019;0,86", "01/07/2019;0,87", "01/01/2021;0,76", "01/01/2021;0,76",
                           "01/07/2021;0,76"}
            << QStringList{"01/01/2019;0,86", "01/07/2019;0,87", "01/01/2021;0,76", "01/07/2021;0,76"};
        // A run of three identical rows also becomes one.
        QTest::newRow("three repeats become one")
            << QStringList{"01/01/2021;1", "01/01/2021;1", "01/01/2021;1"} << QStringList{"01/01/2021;1"};
        // Identical rows that are not neighbours are both kept.
        QTest::newRow("identical rows apart are kept")
            << QStringList{"01/01/2021;1", "01/07/2021;2", "01/01/2021;1"}
            << QStringList{"01/01/2021;1", "01/07/2021;2", "01/01/2021;1"};
        // A zero rate is written as plain 0, whatever its decimals.
        QTest::newRow("rate of 0 written as 0")
            << QStringList{"01/01/2015;0", "01/01/2016;0,00"} << QStringList{"01/01/2015;0", "01/01/2016;0"};
        // Rates are written with a decimal comma and no trailing zeros (8.010 becomes 8,01), and
        // days are padded to two digits.
        QTest::newRow("rates written short with a decimal comma")
            << QStringList{"1/1/2024;8.010", "01/07/2024;8", "01/01/2025;10,26"}
            << QStringList{"01/01/2024;8,01", "01/07/2024;8", "01/01/2025;10,26"};
    }

    void save()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, saved);
        QTemporaryDir dir;
        const QString file = dir.filePath(kWorkingRateFileName);
        QVERIFY(writeTextLines(file, lines));

        WorkingRateTables tables;
        ScriptedPrompts prompts;
        // A load followed by a save is the round trip; the file read back must match the saved
        // column exactly.
        QVERIFY(loadWorkingRateTable(tables, file, prompts));
        QVERIFY(saveWorkingRateTable(tables, file));
        QCOMPARE(readTextLines(file), std::optional<QStringList>(saved));
        // An empty verify means the prompts expected nothing and saw nothing.
        QCOMPARE(prompts.verify(), QString());

        // What was saved loads back as the same rows.
        WorkingRateTables again;
        QVERIFY(loadWorkingRateTable(again, file, prompts));
        // The saved file reloads as the same rows that parsing the saved lines gives.
        QCOMPARE(describe(again.working), describe(parseRateTable(saved)));
    }

    void sortedForCalculation_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("rows");

        // Rows are put in order of their start day.
        QTest::newRow("out of order")
            << QStringList{"01/01/2021;2", "01/07/2020;4", "01/01/2020;10"}
            << QStringList{"01/01/2020 10", "01/07/2020 4", "01/01/2021 2"};
        // Rows on the same day keep the file's order (1 before 2), so the sort is stable.
        QTest::newRow("same day keeps the file's order")
            << QStringList{"01/01/2021;1", "01/01/2020;3", "01/01/2021;2"}
            << QStringList{"01/01/2020 3", "01/01/2021 1", "01/01/2021 2"};
        // The zero-rate row stays at its place, second; the other rows, 2019 and 2020, fill the
        // remaining places in date order.
        QTest::newRow("rate 0 keeps its place, the others sort around it")
            << QStringList{"01/01/2020;3", "01/01/2018;0", "01/01/2019;2"}
            << QStringList{"01/01/2019 2", "01/01/2018 0", "01/01/2020 3"};
        // Ahead of the table an undated row would end the lookup at once.
        QTest::newRow("undated rows last, in their order")
            << QStringList{"taux", "01/07/2020;3,15", "31/02/2020;9", "01/01/2020;3,5"}
            << QStringList{"01/01/2020 3.5", "01/07/2020 3.15", "- 0", "- 9"};
    }

    void sortedForCalculation()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, rows);
        RateTable table = parseRateTable(lines);
        // Sorts in place.
        sortRateTable(table);
        QCOMPARE(describe(table), rows);

        // The working table read for a calculation comes in the same order; the file stays.
        // (A table with lines it cannot read is refused: readsStrictly.)
        if (!readRateTable(lines).isUsable())
            return;
        QTemporaryDir dir;
        const QString file = dir.filePath(kWorkingRateFileName);
        QVERIFY(writeTextLines(file, lines));
        WorkingRateTables tables;
        ScriptedPrompts prompts;
        // loadSortedWorkingRateTable sorts the rows in memory only; the file read below is
        // unchanged.
        QVERIFY(loadSortedWorkingRateTable(tables, file, prompts));
        QCOMPARE(describe(tables.working), rows);
        QCOMPARE(readTextLines(file), std::optional<QStringList>(lines));
        QCOMPARE(prompts.verify(), QString());
    }

    void savedTableStillAnswersLookups()
    {
        WorkingRateTables tables;
        tables.working = parseRateTable({"01/01/2021;0,76", "01/01/2021;0,76", "01/07/2021;0,76",
                                         "01/01/2022;0,76"});
        QTemporaryDir dir;
        // Saving also drops the repeated 01/01/2021 row from the table in memory, not only from
        // the file.
        QVERIFY(saveWorkingRateTable(tables, dir.filePath(kWorkingRateFileName)));
        QCOMPARE(describe(tables.working),
                 (QStringList{"01/01/2021 0.76", "01/07/2021 0.76", "01/01/2022 0.76"}));
        // The deduplicated table still gives 0,76 on 15/03/2022, from the 01/01/2022 row.
        QCOMPARE(rateInForce(tables.working, dmy("15/03/2022")).toDouble(), 0.76);
    }

    void missingFileIsReported()
    {
        WorkingRateTables tables;
        tables.working = parseRateTable({"01/01/2020;3,5"});
        // The backup is filled so the test can show that a failed load clears it too.
        tables.backup = tables.working;
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        // The missing file is named by its base name, and the message carries no icon.
        prompts.expectMessage(QString::fromUtf8("Fichier Taux.txt non trouvé"), PromptIcon::None);

        // Loading a missing file returns false.
        QVERIFY(!loadWorkingRateTable(tables, dir.filePath(kWorkingRateFileName), prompts));
        QCOMPARE(prompts.verify(), QString());
        QCOMPARE(prompts.titles(), QStringList{kTitle});
        // Both tables are emptied, not kept from before.
        QVERIFY(tables.working.rows.empty());
        QVERIFY(tables.backup.rows.empty());
        // The emptied table gives 0 on lookup.
        QCOMPARE(rateInForce(tables.working, dmy("01/01/2020")).toDouble(), 0.0);
    }

    void loadReplacesBothTables()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(kWorkingRateFileName);
        QVERIFY(writeTextLines(file, {"01/01/2024;8,01", "01/07/2024;8,16"}));
        WorkingRateTables tables;
        tables.working = parseRateTable({"01/01/1990;9,36", "01/01/1991;10,26", "01/01/1992;9,69"});
        tables.backup = tables.working;
        ScriptedPrompts prompts;
        // A successful load replaces the working rows with the file's and empties the backup.
        QVERIFY(loadWorkingRateTable(tables, file, prompts));
        QCOMPARE(prompts.verify(), QString());
        QCOMPARE(describe(tables.working), (QStringList{"01/01/2024 8.01", "01/07/2024 8.16"}));
        QVERIFY(tables.backup.rows.empty());
    }

    // What a calculation reads: every line that gives no period is named with its number,
    // and such a table, or one without any period, is not usable.
    void readsStrictly_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("refused"); // "line: reason"

        // In the strict reading, blank lines are skipped and a trailing " %" is accepted.
        QTest::newRow("a sound table")
            << QStringList{"01/01/2020;3,15", "", "  ", "01/07/2020;3.11 %"}
            << QStringList{"01/01/2020 3.15", "01/07/2020 3.11"} << QStringList{};
        // No refused line, yet the table is not usable because it gives no period.
        QTest::newRow("no line at all: no period") << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("blank lines only: no period") << QStringList{"", "   "} << QStringList{} << QStringList{};
        // The line number counts every file line from 1, the first line included.
        QTest::newRow("a line without ;")
            << QStringList{"01/01/2020;3", "taux en vigueur"} << QStringList{"01/01/2020 3"}
            << QStringList{"2: pas de « ; » entre la date et le taux dans « taux en vigueur »"};
        // An impossible day refuses the line; the row of 01/03/2020 still reads.
        QTest::newRow("a day that does not exist")
            << QStringList{"31/02/2020;4,5", "01/03/2020;4"} << QStringList{"01/03/2020 4"}
            << QStringList{"1: date illisible « 31/02/2020 »"};
        // 1e20 and 1e300 are numbers but out of range. "4,5 x" is refused as unreadable, whereas "
        // %" after a rate was accepted.
        QTest::newRow("rates that are no number or out of range")
            << QStringList{"01/01/2019;abc", "01/01/2020;1e20", "01/01/2021;1e300", "01/01/2022;4,5 x"}
            << QStringList{}
            << QStringList{"1: taux illisible « abc »", "2: taux hors limites « 1e20 »",
                           "3: taux hors limites « 1e300 »", "4: taux illisible « 4,5 x »"};
        // The same day with the same rate (3 and 3,0) passes as a repeat. A different rate on that
        // day is refused and names the earlier line.
        QTest::newRow("two rates on one day: the later refused, a repeat passed over")
            << QStringList{"01/01/2020;3", "01/01/2020;3,0", "01/01/2020;4"} << QStringList{"01/01/2020 3"}
            << QStringList{"3: le 01/01/2020 a déjà un autre taux, ligne 1"};
        // One line more than kMaxRateRows, each on a distinct day from 01/01/1900; only the extra
        // line is refused.
        QTest::newRow("past the largest table") << [] {
            QStringList l;
            for (int i = 0; i <= kMaxRateRows; ++i)
                l << formatDate(dmy("01/01/1900").plusDays(i)) + QStringLiteral(";1");
            return l;
        }() << QStringList{} << QStringList{QStringLiteral("%1: au-delà des %2 lignes qu'une table peut compter")
                                                .arg(kMaxRateRows + 1)
                                                .arg(kMaxRateRows)};
    }

    void readsStrictly()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, refused);
        const RateTableReading reading = readRateTable(lines);
        QStringList said;
        // Each refusal is turned into "line: reason" to match the data column.
        for (const RefusedRateRow &row : reading.refusedRows)
            said << QStringLiteral("%1: %2").arg(row.line).arg(row.reason);
        QCOMPARE(said, refused);
        // Rows are not compared once the table exceeds the limit, and that case leaves the rows
        // column empty.
        if (lines.size() <= kMaxRateRows)
            QCOMPARE(describe(reading.table), rows);
        // Usable means no refused line and at least one row.
        QCOMPARE(reading.isUsable(), refused.isEmpty() && !reading.table.rows.empty());
        // rateTableRefusal gives text exactly when the reading is not usable.
        QCOMPARE(rateTableRefusal(reading, QStringLiteral("Ma table")).isEmpty(), reading.isUsable());
    }

    // A calculation on a table it cannot wholly read: the message names the table and the lines.
    void computationRefusesAnUnusableTable_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("said");

        // With no period at all, the message gives an example line instead of naming lines.
        QTest::newRow("empty") << QStringList{}
                               << "La table des taux « Ma table » ne peut pas servir au calcul : elle ne contient "
                                  "aucune ligne « date;taux » (par exemple 01/01/2024;5,07).";
        QTest::newRow("one rate unreadable")
            << QStringList{"01/01/2020;3", "01/07/2020;abc"}
            << "La table des taux « Ma table » ne peut pas servir au calcul : ligne 2 : taux illisible « abc ». "
               "Corrigez ces lignes (JJ/MM/AAAA;taux) ou choisissez une autre table.";
        // Only the first five bad lines are named; the other two are counted.
        QTest::newRow("seven lines unreadable: five named")
            << QStringList{"a", "b", "c", "d", "e", "f", "g"}
            << "La table des taux « Ma table » ne peut pas servir au calcul : ligne 1 : pas de « ; » entre la date "
               "et le taux dans « a » ; ligne 2 : pas de « ; » entre la date et le taux dans « b » ; ligne 3 : pas de "
               "« ; » entre la date et le taux dans « c » ; ligne 4 : pas de « ; » entre la date et le taux dans « d » "
               "; ligne 5 : pas de « ; » entre la date et le taux dans « e » ; et 2 autres lignes illisibles. "
               "Corrigez ces lignes (JJ/MM/AAAA;taux) ou choisissez une autre table.";
    }

    void computationRefusesAnUnusableTable()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, said);
        QTemporaryDir dir;
        // The file name gives the own table number 2 and the name "Ma table" that the message
        // quotes.
        const QString file = dir.filePath(QStringLiteral("Taux2Ma table.txt"));
        QVERIFY(writeTextLines(file, lines));
        const std::optional<RateTableReading> reading = readSortedRateTable(file);
        QVERIFY(reading);
        CaseData c;
        c.tableKind = *RateTableKind::ownTable(2);
        c.initialAmount = QStringLiteral("1000");
        c.startDate = QStringLiteral("01/01/2020");
        c.endDate = QStringLiteral("31/12/2020");
        ScriptedPrompts prompts;
        prompts.expectMessage(said, PromptIcon::Exclamation);
        // A fixed clock keeps the run from depending on today's date.
        const FixedClock clock(Date::fromYmd(2026, 12, 13));
        RunContext context(prompts, clock);
        // The context points at the reading, which must outlive runCaseCalculation.
        context.rates = &*reading;
        context.ownTableName = QStringLiteral("Ma table");
        const RunOutcome outcome = runCaseCalculation(c, context);
        // The run stops before calculating, and it reports the table as not found.
        QVERIFY(!outcome.completed);
        QVERIFY(!outcome.rateTableFound);
        QCOMPARE(prompts.verify(), QString());
        // The refused table's file is left as it was.
        QCOMPARE(readTextLines(file), std::optional<QStringList>(lines));
    }

    // The grid says the lines it cannot read and the file is not written back without them.
    void gridLoadSaysUnreadableLines()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(kWorkingRateFileName);
        const QStringList lines{"01/01/2020;3,5", "taux", "31/02/2020;9", "01/07/2020;3,15"};
        QVERIFY(writeTextLines(file, lines));
        WorkingRateTables tables;
        ScriptedPrompts prompts;
        // The grid's message says "affichée" instead of naming a table file.
        prompts.expectMessage(QStringLiteral("La table des taux affichée ne peut pas servir au calcul : ligne 2 : pas "
                                             "de « ; » entre la date et le taux dans « taux » ; ligne 3 : date "
                                             "illisible « 31/02/2020 ». Corrigez ces lignes (JJ/MM/AAAA;taux) ou "
                                             "choisissez une autre table."),
                              PromptIcon::Exclamation);
        // The load returns false but still fills the working table, as checked below.
        QVERIFY(!loadWorkingRateTable(tables, file, prompts));
        QCOMPARE(prompts.verify(), QString());
        // Shown as the grid always showed them: the lines it cannot read as rows to retype.
        QCOMPARE(describe(tables.working), (QStringList{"01/01/2020 3.5", "- 0", "- 9", "01/07/2020 3.15"}));
        // The file keeps all four lines; nothing is written back.
        QCOMPARE(readTextLines(file), std::optional<QStringList>(lines));
    }

    // Published rates, one or two per table, checked against the shipped files.
    void shippedRates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("date");
        QTest::addColumn<double>("rate");

        // Taux de l'intérêt légal, half-yearly arrêtés of the Ministry of the Economy
        // (Journal officiel), as listed on the Banque de France page of legal rates.
        // Creditor a private person:
        QTest::newRow("FR individuals 2024 H1 8,01") << "FrancePart.txt" << "15/02/2024" << 8.01;
        QTest::newRow("FR individuals 2024 H2 8,16") << "FrancePart.txt" << "01/07/2024" << 8.16;
        QTest::newRow("FR individuals 2023 H2 6,82") << "FrancePart.txt" << "31/12/2023" << 6.82;
        QTest::newRow("FR individuals 2015 H1 4,06") << "FrancePart.txt" << "01/01/2015" << 4.06;
        // Row 52 of the file: lost by a reader that keeps 50 rows.
        QTest::newRow("FR individuals 2025 H2 6,65") << "FrancePart.txt" << "15/09/2025" << 6.65;
        // All other cases:
        QTest::newRow("FR professionals 2024 H1 5,07") << "FrancePro.txt" << "15/02/2024" << 5.07;
        QTest::newRow("FR professionals 2024 H2 4,92") << "FrancePro.txt" << "01/07/2024" << 4.92;
        QTest::newRow("FR professionals 2023 H2 4,22") << "FrancePro.txt" << "01/07/2023" << 4.22;
        QTest::newRow("FR professionals 2025 H2 2,76") << "FrancePro.txt" << "15/09/2025" << 2.76;
        // Yearly decrees before 2015, one rate for everybody (2010: 0,65; 2012: 0,71).
        QTest::newRow("FR individuals 2010 0,65") << "FrancePart.txt" << "30/06/2010" << 0.65;
        QTest::newRow("FR professionals 2012 0,71") << "FrancePro.txt" << "30/06/2012" << 0.71;

        // ECB key interest rates table, main refinancing operations, "with effect from":
        QTest::newRow("ECB MRO from 20/09/2023 4,50") << "FranceBCE.txt" << "20/09/2023" << 4.50;
        QTest::newRow("ECB MRO 19/09/2023 still 4,25") << "FranceBCE.txt" << "19/09/2023" << 4.25;
        // 01/01/2020 is still in force of the 0,00 row that starts 16/03/2016.
        QTest::newRow("ECB MRO from 16/03/2016 0,00") << "FranceBCE.txt" << "01/01/2020" << 0.0;
        QTest::newRow("ECB MRO from 11/06/2025 2,15") << "FranceBCE.txt" << "11/06/2025" << 2.15;
        // The decision of 11/06/2026 (+25 points), in effect from Wednesday 17/06/2026
        // (data/RATE-SOURCES.md); row 61 is the last.
        QTest::newRow("ECB MRO 16/06/2026 still 2,15") << "FranceBCE.txt" << "16/06/2026" << 2.15;
        QTest::newRow("ECB MRO from 17/06/2026 2,40") << "FranceBCE.txt" << "17/06/2026" << 2.40;
        // Past the last row, its rate of 2,40 still answers.
        QTest::newRow("ECB MRO after the last row 2,40") << "FranceBCE.txt" << "01/01/2027" << 2.40;
        // Same table, marginal lending facility (row 63 is the last):
        QTest::newRow("ECB MLF from 20/09/2023 4,75") << "FranceBdF.txt" << "20/09/2023" << 4.75;
        QTest::newRow("ECB MLF from 16/03/2016 0,25") << "FranceBdF.txt" << "16/03/2016" << 0.25;
        // 01/01/2026 is still in force of the 2,40 row that starts 11/06/2025.
        QTest::newRow("ECB MLF from 11/06/2025 2,40") << "FranceBdF.txt" << "01/01/2026" << 2.40;
        QTest::newRow("ECB MLF 16/06/2026 still 2,40") << "FranceBdF.txt" << "16/06/2026" << 2.40;
        QTest::newRow("ECB MLF from 17/06/2026 2,65") << "FranceBdF.txt" << "17/06/2026" << 2.65;
        QTest::newRow("ECB MLF after the last row 2,65") << "FranceBdF.txt" << "01/01/2027" << 2.65;

        // Belgian legal interest rate, yearly notice of the SPF Finances (Moniteur belge):
        QTest::newRow("BE 2010 3,25") << "Taux1Belgique.txt" << "15/05/2010" << 3.25;
        QTest::newRow("BE 2023 5,25") << "Taux1Belgique.txt" << "15/05/2023" << 5.25;
        QTest::newRow("BE 2024 5,75") << "Taux1Belgique.txt" << "15/05/2024" << 5.75;
    }

    void shippedRates()
    {
        QFETCH(QString, file);
        QFETCH(QString, date);
        QFETCH(double, rate);
        WorkingRateTables tables;
        ScriptedPrompts prompts;
        // The shipped file goes through the same load as the user's working table.
        QVERIFY(loadWorkingRateTable(tables, shipped(file), prompts));
        QCOMPARE(rateInForce(tables.working, dmy(date)).toDouble(), rate);
    }

    void shippedTablesAreWellFormed()
    {
        const QStringList files = QDir(QStringLiteral(MORATIX_SHIPPED_DATA "/rates"))
                                      .entryList({QStringLiteral("*.txt")}, QDir::Files);
        // At least five table files must be found, so an empty or wrong folder fails instead of
        // passing with no checks.
        QVERIFY(files.size() >= 5);
        for (const QString &file : files) {
            const std::optional<QStringList> lines = readTextLines(shipped(file));
            QVERIFY2(lines && !lines->isEmpty(), qPrintable(file));
            const RateTable table = parseRateTable(*lines);
            // Empty lines take no row, so equal counts mean the file has no empty line.
            QVERIFY2(table.rows.size() == static_cast<std::size_t>(lines->size()),
                     qPrintable(file + QStringLiteral(": an empty line")));
            for (std::size_t i = 0; i < table.rows.size(); ++i) {
                const RatePeriod &row = table.rows[i];
                const QString where = QStringLiteral("%1 row %2").arg(file).arg(i + 1);
                // Every row must have a date: no undated row is allowed in a shipped file.
                QVERIFY2(!row.start.isNull(), qPrintable(where + QStringLiteral(": no date")));
                // Start days must strictly increase, so no table repeats or reorders a day.
                QVERIFY2(i == 0 || table.rows[i - 1].start < row.start,
                         qPrintable(where + QStringLiteral(": not after the row before")));
                // Rates must lie from 0 up to, but not including, 25.
                QVERIFY2(row.rate >= 0 && row.rate < 25,
                         qPrintable(where + QStringLiteral(": rate %1").arg(row.rate.toFrench())));
            }
        }
    }
};

// GUI-less test main; the .moc include is needed because the Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TestRateTable)
#include "test_ratetable.moc"

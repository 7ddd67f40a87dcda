/*
 * Checks that buildSemesterSchedule turns a rate table into one row per half year, dated 01/01 and
 * 01/07, from 01/01/2009 up to the last such day not after the given date. Each row takes the rate
 * in force on its first day, and the backup table keeps the original rows. Tables come either
 * straight from parseRateTable or through loadWorkingRateTable, from a temporary file or from the
 * shipped ECB file. describe renders each row as its day and its rate with a decimal point, and
 * saveWorkingRateTable is a separate step after the schedule.
 */
#include "core/calc/semesterschedule.h"
#include "core/calc/workingratetable.h"
#include "core/common/textfile.h"
#include "support/scriptedprompts.h"
#include "support/testvalues.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::ScriptedPrompts;
using moratix::test::describe;
using moratix::test::dmy;

namespace {


// A full table with a change in mid-semester (15/03/2020) and one just after 01/07/2021.
const QStringList kTable{"01/01/2005;2", "01/07/2019;0,5", "15/03/2020;0,25", "02/07/2021;0,1"};

} // namespace

class TestSemesterSchedule : public QObject {
    Q_OBJECT
private slots:
    void lastSemester_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("last");

        // Two rows a year since 2009 give the counts: the 15 full years up to 2023 make 30 rows,
        // and 01/01/2024 makes 31.
        QTest::newRow("30/06/2024: last row 01/01/2024") << "30/06/2024" << 31 << "01/01/2024 0.1";
        QTest::newRow("01/07/2024: 01/07/2024 included") << "01/07/2024" << 32 << "01/07/2024 0.1";
        QTest::newRow("31/12/2024") << "31/12/2024" << 32 << "01/07/2024 0.1";
        QTest::newRow("01/01/2009: only the first semester") << "01/01/2009" << 1 << "01/01/2009 2";
        // 2009 to 2039 are 31 years, or 62 rows, and 2040 adds two, giving 64, so the schedule
        // grows with the date instead of stopping near 50 rows.
        QTest::newRow("past 01/07/2033, more than 50 rows") << "02/07/2040" << 64 << "01/07/2040 0.1";
    }

    void lastSemester()
    {
        QFETCH(QString, today);
        QFETCH(int, rows);
        QFETCH(QString, last);
        WorkingRateTables tables;
        tables.working = parseRateTable(kTable);
        buildSemesterSchedule(tables, dmy(today));
        const QStringList got = describe(tables.working);
        QCOMPARE(got.size(), rows);
        // Every schedule opens with 01/01/2009 at 2, because the rate set on 01/01/2005 is still
        // in force on that day.
        QCOMPARE(got.first(), QStringLiteral("01/01/2009 2"));
        QCOMPARE(got.last(), last);
    }

    void beforeTheFirstSemesterNothingIsLeft()
    {
        WorkingRateTables tables;
        tables.working = parseRateTable(kTable);
        // Before 01/01/2009 no semester has begun, so the working table ends up empty while the
        // backup still holds all four parsed rows.
        buildSemesterSchedule(tables, dmy("31/12/2008"));
        QVERIFY(tables.working.rows.empty());
        QCOMPARE(tables.backup.rows.size(), std::size_t(4));
    }

    void eachSemesterTakesTheRateOfItsFirstDay()
    {
        WorkingRateTables tables;
        tables.working = parseRateTable(kTable);
        buildSemesterSchedule(tables, dmy("31/12/2021"));
        // 31/12/2021 gives 13 years of two rows, 26 in all, so mid(20) starts at 01/01/2019, the
        // first row of the eleventh year.
        const QStringList got = describe(tables.working);
        // 01/01/2020 keeps the rate of 01/07/2019; the change of 15/03/2020 counts only
        // from 01/07/2020; the change of 02/07/2021 waits for 2022.
        QCOMPARE(got.mid(20), (QStringList{"01/01/2019 2", "01/07/2019 0.5", "01/01/2020 0.5",
                                           "01/07/2020 0.25", "01/01/2021 0.25", "01/07/2021 0.25"}));
    }

    void ecbTableSemesters()
    {
        WorkingRateTables tables;
        ScriptedPrompts prompts;
        QVERIFY(loadWorkingRateTable(tables, QStringLiteral(MORATIX_SHIPPED_DATA "/rates/FranceBCE.txt"),
                                     prompts));
        buildSemesterSchedule(tables, dmy("15/08/2025"));
        const QStringList got = describe(tables.working);
        // 15/08/2025 is past 01/07/2025, so the 16 years up to 2024 give 32 rows and 2025 adds
        // two, making 34; mid(30) is then the four rows from 01/01/2024.
        QCOMPARE(got.size(), 34);
        // ECB main refinancing rate in force on each first day: 2,50 from 10/12/2008,
        // 1,00 from 13/05/2009, 4,50 from 20/09/2023, 4,25 from 12/06/2024,
        // 3,15 from 18/12/2024, 2,15 from 11/06/2025.
        QCOMPARE(got.mid(0, 2), (QStringList{"01/01/2009 2.5", "01/07/2009 1"}));
        QCOMPARE(got.mid(30), (QStringList{"01/01/2024 4.5", "01/07/2024 4.25", "01/01/2025 3.15",
                                           "01/07/2025 2.15"}));
    }

    void savingKeepsEqualSemesters()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(kWorkingRateFileName);
        QVERIFY(writeTextLines(file, kTable));
        WorkingRateTables tables;
        ScriptedPrompts prompts;
        QVERIFY(loadWorkingRateTable(tables, file, prompts));
        buildSemesterSchedule(tables, dmy("01/01/2022"));
        // The schedule alone does not touch the working file; its caller saves it.
        QCOMPARE(readTextLines(file), std::optional<QStringList>(kTable));

        QVERIFY(saveWorkingRateTable(tables, file));
        const std::optional<QStringList> saved = readTextLines(file);
        QVERIFY(saved);
        // A schedule built to 01/01/2022 has 13 years of two rows plus 01/01/2022, 27 lines in
        // all. They are written back with semicolons and decimal commas, the form they were read
        // in, and a semester is kept even when its rate equals the one before.
        QCOMPARE(saved->size(), 27);
        // Equal rates on different days are not repeated rows.
        QCOMPARE(saved->mid(20), (QStringList{"01/01/2019;2", "01/07/2019;0,5", "01/01/2020;0,5",
                                              "01/07/2020;0,25", "01/01/2021;0,25", "01/07/2021;0,25",
                                              "01/01/2022;0,1"}));
        // The load and the save must leave the scripted prompts with nothing to report.
        QCOMPARE(prompts.verify(), QString());
    }

    void backupKeepsTheFullTable()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(kWorkingRateFileName);
        WorkingRateTables tables;
        tables.working = parseRateTable(kTable);
        buildSemesterSchedule(tables, dmy("01/07/2024"));
        QVERIFY(saveWorkingRateTable(tables, file));
        QCOMPARE(describe(tables.backup),
                 (QStringList{"01/01/2005 2", "01/07/2019 0.5", "15/03/2020 0.25", "02/07/2021 0.1"}));
        // 20/03/2020 tells the two tables apart: the backup has the change of 15/03/2020 at 0.25,
        // while the working table still gives 0.5, the rate of the semester begun on 01/01/2020.
        QCOMPARE(rateInForce(tables.backup, dmy("20/03/2020")).toDouble(), 0.25);
        QCOMPARE(rateInForce(tables.working, dmy("20/03/2020")).toDouble(), 0.5);
    }
};

QTEST_GUILESS_MAIN(TestSemesterSchedule)
#include "test_semesterschedule.moc"

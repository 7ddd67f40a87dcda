/*
 * Tests rateNotes, which returns the sentences warning that a calculation period reaches before a
 * table's first row or past what its last row covers. It is checked under three datings:
 * half-years, decisions and a single agreed rate. Tables are built with parseRateTable. In some
 * cases buildSemesterSchedule first reshapes the working table into half-year rows up to the
 * half-year of a given day, and rateNotes then reads that result. Further slots check how
 * RateTableKind picks a dating and a title for stored kinds. Expected notes are compared as exact
 * French text.
 */
#include "core/calc/ratenotes.h"
#include "core/calc/ratetablekind.h"
#include "core/calc/semesterschedule.h"
#include "core/calc/workingratetable.h"
#include "core/rates/ratecatalogue.h"
#include "support/testvalues.h"

#include <QtTest>

using namespace moratix;
using moratix::test::dmy;

namespace {

// Half-yearly rows up to 01/01/2026, the last one 6,67 %.
const QStringList kHalfYears{"01/01/2021;3,14", "01/07/2021;3,12", "01/01/2025;8,16", "01/07/2025;6,65",
                             "01/01/2026;6,67"};
// Rows at decisions, the last on 17/06/2026.
const QStringList kDecisions{"01/01/1999;3,00", "11/06/2025;2,15", "17/06/2026;2,40"};

} // namespace

// Slots are declared here and defined below; each _data slot fills the columns that its namesake
// fetches.
class TestRateNotes : public QObject {
    Q_OBJECT
private slots:
    void notes_data();
    void notes();
    void contractualRate();
    void notesDatingOfTheRun_data();
    void notesDatingOfTheRun();
    void tableOfTheCase_data();
    void tableOfTheCase();
};

void TestRateNotes::notes_data()
{
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<bool>("halfYears");
    QTest::addColumn<QString>("semesterToday"); // the semester schedule built on that day, or none
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("expected");

    // Expected when the last row, 01/01/2026 at 6,67 %, covers only up to 30/06/2026, so the
    // half-year starting 01/07/2026 has no row.
    const QString secondHalf2026 = QStringLiteral(
        "Le taux du 2e semestre 2026 ne figure pas dans la table : le dernier taux connu (6,67 %) est appliqué à "
        "partir du 01/07/2026.");
    // The period ends 31/12/2026, inside the second half of 2026, which the table lacks; the note
    // dates the fallback from that half-year's first day.
    QTest::newRow("half-year begun but missing") << kHalfYears << true << "" << "01/03/2025" << "31/12/2026"
                                                 << QStringList{secondHalf2026};
    // 30/06/2026 is the last day the 01/01/2026 row covers, so the period needs no fallback.
    QTest::newRow("last day the table knows: nothing to say")
        << kHalfYears << true << "" << "01/03/2025" << "30/06/2026" << QStringList{};
    // A single day into the missing half-year is enough to raise the note.
    QTest::newRow("first day of the missing half-year")
        << kHalfYears << true << "" << "01/03/2025" << "01/07/2026" << QStringList{secondHalf2026};
    // The last row is 01/07/2025, so 01/01/2026 starts the first missing half-year. The rate keeps
    // its three decimals (6,705) instead of being rounded, while 2,4 further down is shown as
    // 2,40.
    QTest::newRow("first half missing, the last row in July")
        << QStringList{"01/01/2025;8,16", "01/07/2025;6,705"} << true << "" << "01/02/2025" << "15/03/2026"
        << QStringList{"Le taux du 1er semestre 2026 ne figure pas dans la table : le dernier taux connu (6,705 %) "
                       "est appliqué à partir du 01/01/2026."};
    // "à partir du" already covers every later half-year.
    QTest::newRow("both halves missing: the first one said")
        << QStringList{"01/01/2025;8,16", "01/07/2025;6,65"} << true << "" << "01/02/2025" << "31/12/2026"
        << QStringList{"Le taux du 1er semestre 2026 ne figure pas dans la table : le dernier taux connu (6,65 %) "
                       "est appliqué à partir du 01/01/2026."};
    // When the period starts past the table, the note is dated from the period's start,
    // 15/08/2027, in the second half of 2027, not from 01/07/2026.
    QTest::newRow("period beginning past the table: from its start")
        << kHalfYears << true << "" << "15/08/2027" << "31/12/2027"
        << QStringList{"Le taux du 2e semestre 2027 ne figure pas dans la table : le dernier taux connu (6,67 %) "
                       "est appliqué à partir du 15/08/2027."};
    // Before the first row, its rate of 3,14 % stands in from the period's start to the day before
    // that row, 31/12/2020.
    QTest::newRow("before the first row, up to the day before it")
        << kHalfYears << true << "" << "01/06/2020" << "31/12/2025"
        << QStringList{"Aucun taux avant le 01/01/2021 dans la table : le taux de 3,14 % est appliqué du "
                       "01/06/2020 au 31/12/2020."};
    QTest::newRow("before the first row, ending before it")
        << kHalfYears << true << "" << "01/06/2020" << "15/09/2020"
        << QStringList{"Aucun taux avant le 01/01/2021 dans la table : le taux de 3,14 % est appliqué du "
                       "01/06/2020 au 15/09/2020."};
    // Both notes can occur; the one about the start comes first.
    QTest::newRow("before the first row and past the last")
        << kHalfYears << true << "" << "01/06/2020" << "31/12/2026"
        << QStringList{"Aucun taux avant le 01/01/2021 dans la table : le taux de 3,14 % est appliqué du "
                       "01/06/2020 au 31/12/2020.",
                       secondHalf2026};
    // Starting on the first row's own day leaves nothing uncovered before it.
    QTest::newRow("the first row's own day: nothing before it")
        << kHalfYears << true << "" << "01/01/2021" << "31/03/2026" << QStringList{};
    // The lookup stops at an empty row: what follows it is not in the table.
    QTest::newRow("rows after an empty row are not used")
        << QStringList{"01/01/2025;8,16", "sans date", "01/07/2025;6,65"} << true << "" << "01/02/2025"
        << "31/12/2025"
        << QStringList{"Le taux du 2e semestre 2025 ne figure pas dans la table : le dernier taux connu (8,16 %) "
                       "est appliqué à partir du 01/07/2025."};
    // An empty table raises no note at all, not even the note about days before a first row.
    QTest::newRow("empty table: nothing to say") << QStringList{} << true << "" << "01/02/2025" << "31/12/2026"
                                                 << QStringList{};

    // The schedule reaches the half-year of today (13/12/2026) and begins in 2009.
    QTest::newRow("ECB semester schedule past today")
        << kDecisions << true << "13/12/2026" << "01/03/2026" << "31/03/2027"
        << QStringList{"Le taux du 1er semestre 2027 ne figure pas dans la table : le dernier taux connu (2,40 %) "
                       "est appliqué à partir du 01/01/2027."};
    QTest::newRow("ECB semester schedule before 2009")
        << kDecisions << true << "13/12/2026" << "01/06/2008" << "31/12/2026"
        << QStringList{"Aucun taux avant le 01/01/2009 dans la table : le taux de 3,00 % est appliqué du "
                       "01/06/2008 au 31/12/2008."};

    // Decisions have no missing half-year; past the last row the rate is only assumed unchanged
    // since that row's day.
    const QString unchangedSince2026 =
        QStringLiteral("Dernier taux connu de la table : 2,40 %, taux supposé inchangé depuis le 17/06/2026.");
    // Under decisions, a period that ends before the last row needs no note.
    QTest::newRow("decisions: ending before the last row, nothing to say")
        << kDecisions << false << "" << "01/03/2020" << "31/12/2020" << QStringList{};
    // The last row's own day is still given by the table.
    QTest::newRow("decisions: ending on the last row's day, the table still gives it")
        << kDecisions << false << "" << "01/03/2026" << "17/06/2026" << QStringList{};
    // One day past the last row, 18/06/2026, is enough for the "assumed unchanged" note.
    QTest::newRow("decisions: the day after the last row, assumed unchanged")
        << kDecisions << false << "" << "01/03/2026" << "18/06/2026" << QStringList{unchangedSince2026};
    QTest::newRow("decisions: beginning past the last row")
        << kDecisions << false << "" << "01/03/2027" << "31/12/2027" << QStringList{unchangedSince2026};
    QTest::newRow("decisions: before the first row as well")
        << QStringList{"17/06/2026;2,4"} << false << "" << "01/03/2026" << "31/12/2026"
        << QStringList{"Aucun taux avant le 17/06/2026 dans la table : le taux de 2,40 % est appliqué du "
                       "01/03/2026 au 16/06/2026.",
                       unchangedSince2026};
}

void TestRateNotes::notes()
{
    QFETCH(QStringList, table);
    QFETCH(bool, halfYears);
    QFETCH(QString, semesterToday);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, expected);

    WorkingRateTables tables;
    tables.working = parseRateTable(table);
    // Only rows with a day in semesterToday reshape the table; the others read the parsed rows as
    // they are.
    if (!semesterToday.isEmpty())
        buildSemesterSchedule(tables, dmy(semesterToday));
    // The bool column picks between the two datings; single-rate dating has its own slot.
    const QStringList got = rateNotes(tables.working, halfYears ? RateTableDating::HalfYears : RateTableDating::Decisions,
                                      dmy(start), dmy(end));
    QCOMPARE(got, expected);
}

// A single agreed rate misses nothing after it; before its day the rate still stands in.
void TestRateNotes::contractualRate()
{
    // One row: a single agreed rate from 01/01/2020 at 7,5 %.
    const RateTable contract = parseRateTable({"01/01/2020;7,5"});
    // A period after the rate's day raises nothing: a single rate lacks no later half-year or
    // decision.
    QCOMPARE(rateNotes(contract, RateTableDating::SingleRate, dmy("01/03/2021"), dmy("31/12/2027")), QStringList{});
    // A period starting before the rate's day still gets the before-first note, with 7,5 printed
    // as 7,50.
    QCOMPARE(rateNotes(contract, RateTableDating::SingleRate, dmy("01/06/2019"), dmy("31/12/2027")),
             QStringList{"Aucun taux avant le 01/01/2020 dans la table : le taux de 7,50 % est appliqué du 01/06/2019 "
                         "au 31/12/2019."});
}

void TestRateNotes::notesDatingOfTheRun_data()
{
    // The first argument of storedKind as stored; 2 and 1 select the cases below.
    QTest::addColumn<int>("country");
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<int>("dating");

    // An own table (country 2) with one row is treated as a contractual rate.
    QTest::newRow("own table of one row: a contractual rate")
        << 2 << QStringList{"01/01/2020;7,5"} << int(RateTableDating::SingleRate);
    // The "sans date" line makes an empty row, and the rows after it are not counted, so the table
    // still counts as one row.
    QTest::newRow("own table, one row before an empty one")
        << 2 << QStringList{"01/01/2020;7,5", "sans date", "01/01/2021;8"} << int(RateTableDating::SingleRate);
    // Two dated rows turn an own table into decisions.
    QTest::newRow("own table of two rows") << 2 << QStringList{"01/01/2020;7,5", "01/01/2021;8"}
                                           << int(RateTableDating::Decisions);
    // A Belgian table of one row stays with decisions: only own tables switch to a single rate.
    QTest::newRow("Belgian table of one row") << 1 << QStringList{"01/01/2020;7,5"} << int(RateTableDating::Decisions);
}

void TestRateNotes::notesDatingOfTheRun()
{
    QFETCH(int, country);
    QFETCH(QStringList, table);
    QFETCH(int, dating);
    const RateTableKind kind = test::storedKind(country, 0);
    // notesDating is asked with false as its first argument and the parsed table. The enum is
    // compared as an int, matching the int column.
    QCOMPARE(int(kind.notesDating(false, parseRateTable(table))), dating);
}

void TestRateNotes::tableOfTheCase_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<int>("rateChoice");
    QTest::addColumn<bool>("semester");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("halfYears");

    // Professionals and individuals share the file Taux0France.txt; only the choice (1 or 2)
    // changes the title.
    QTest::newRow("professionals") << 0 << 1 << false << "/d/Taux0France.txt"
                                   << "Taux de l'intérêt légal (professionnels)" << true;
    QTest::newRow("individuals") << 0 << 2 << false << "/d/Taux0France.txt"
                                 << "Taux de l'intérêt légal (particuliers)" << true;
    QTest::newRow("ECB") << 0 << 3 << false << "/d/FranceBCE.txt" << "Taux de refinancement de la BCE" << false;
    // With semester true, the ECB table is dated by half-years instead of decisions.
    QTest::newRow("ECB, semester rates") << 0 << 3 << true << "/d/FranceBCE.txt"
                                         << "Taux de refinancement de la BCE" << true;
    QTest::newRow("Banque de France") << 0 << 4 << false << "/d/FranceBdF.txt"
                                      << "Taux du prêt marginal de la Banque de France" << false;
    QTest::newRow("Belgium") << 1 << 0 << false << "/d/Taux1Belgique.txt" << "Taux de l'intérêt légal belge"
                             << false;
    // Country 12 takes its title from the file name, with the "Taux12" prefix and the ".txt"
    // ending left out.
    QTest::newRow("own table, by its name") << 12 << 0 << false << "/d/Taux12Crédit bail.txt" << "Crédit bail"
                                            << false;
    // A file name without that pattern is used whole, minus its ending, as the title.
    QTest::newRow("own table named otherwise") << 2 << 0 << false << "/tmp/cabinet.txt" << "cabinet" << false;
}

void TestRateNotes::tableOfTheCase()
{
    QFETCH(int, country);
    QFETCH(int, rateChoice);
    QFETCH(bool, semester);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(bool, halfYears);
    const RateTableKind kind = test::storedKind(country, rateChoice);
    // The title is asked with the name rateTableNameOfFile derives from the path.
    QCOMPARE(kind.title(rateTableNameOfFile(file)), title);
    // dating(semester) is checked only for being half-yearly or not.
    QCOMPARE(kind.dating(semester) == RateTableDating::HalfYears, halfYears);
}

QTEST_GUILESS_MAIN(TestRateNotes)
#include "test_ratenotes.moc"

/*
 * Checks RatePeriodEdits against a RateTable without any grid widget. Each case builds a table,
 * wraps it in RatePeriodEdits, and sends typed text through takeDate or takeRate. It then checks
 * both the cell text returned and the row left in the table, so the edits act on the table they
 * are given. Other cases check lastDatedRow and rowNearestTo. Each _data method feeds its rows to
 * the test of the same name through QFETCH.
 */
#include "core/rates/rateperiodedits.h"

#include <QtTest>

using namespace moratix;

namespace {

// Dereferences parseDate's result unchecked, so each start given here must be a valid date.
RatePeriod period(const char *start, const char *rate) { return {*parseDate(QString::fromLatin1(start)), Decimal(rate)}; }

} // namespace

// The rate grid's typing, without the grid: what a typed text does to its row's period and
// what its cell shows then.
class TestRatePeriodEdits : public QObject {
    Q_OBJECT
private slots:
    void typedDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a date is written out") << "1/7/2024" << "01/07/2024";
        // A date that fails to parse does not abort the edit: it clears the start and shows an
        // empty cell.
        QTest::newRow("a day the month lacks empties the start") << "31/06/2024" << "";
        QTest::newRow("a year before 1980 empties the start") << "01/01/1979" << "";
        QTest::newRow("blanks empty the start") << "  " << "";
    }
    void typedDate()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The rate is checked again after the edit, which shows that a typed date never changes
        // the row's rate.
        RateTable table{{period("01/01/2024", "4,5")}};
        RatePeriodEdits edits(table);
        QCOMPARE(edits.takeDate(0, text), shown);
        // A null start stands for the empty cell text, so rejected dates compare equal to "".
        QCOMPARE(table.rows[0].start.isNull() ? QString() : formatDate(table.rows[0].start), shown);
        QCOMPARE(table.rows[0].rate, Decimal("4,5"));
    }

    void typedRate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("rate"); // the period's rate after, as toFrench writes it
        // The shown cell has a leading space and two decimals, while toFrench keeps the rate's own
        // digits, e.g. "3,25" and "0".
        QTest::newRow("a rate with a comma") << "3,25" << true << " 3,25" << "3,25";
        QTest::newRow("a percent sign after it") << "3,25 %" << true << " 3,25" << "3,25";
        QTest::newRow("words read as 0") << "abc" << true << " 0,00" << "0";
        QTest::newRow("blanks empty the cell") << " " << true << "" << "0";
        // Refused text returns no cell at all, and the earlier rate 4,5 survives.
        QTest::newRow("past 10000 the rate stays") << "10001" << false << "" << "4,5";
        QTest::newRow("an exponent's run the rate stays") << "1e999" << false << "" << "4,5";
    }
    void typedRate()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        QFETCH(QString, rate);
        RateTable table{{period("01/01/2024", "4,5")}};
        RatePeriodEdits edits(table);
        // An empty optional means the text was refused, not that the cell was blanked.
        const std::optional<QString> cell = edits.takeRate(0, text);
        QCOMPARE(cell.has_value(), taken);
        if (taken)
            QCOMPARE(*cell, shown);
        QCOMPARE(table.rows[0].rate.toFrench(), rate);
    }

    void rowPastTheEndBecomesAPeriod()
    {
        RateTable table{{period("01/01/2024", "4,5")}};
        RatePeriodEdits edits(table);
        // Editing row 3 of a one-row table grows it to four rows, with rows 1 and 2 padded
        // undated.
        QCOMPARE(edits.takeDate(3, "01/07/2024"), QStringLiteral("01/07/2024"));
        QCOMPARE(table.rows.size(), std::size_t(4));
        QVERIFY(table.rows[1].start.isNull() && table.rows[2].start.isNull());
        QCOMPARE(edits.lastDatedRow(), 3);
    }

    void lastDatedRow_data()
    {
        QTest::addColumn<int>("undatedBelow");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<int>("last");
        QTest::newRow("the last row") << 0 << true << 1;
        QTest::newRow("undated rows below are passed over") << 2 << true << 1;
        QTest::newRow("no dated row") << 2 << false << -1;
    }
    void lastDatedRow()
    {
        QFETCH(int, undatedBelow);
        QFETCH(bool, dated);
        QFETCH(int, last);
        RateTable table;
        if (dated)
            table.rows = {period("01/01/2024", "4,5"), period("01/07/2024", "4")};
        // Appended default rows have a null start, so they count as undated.
        table.rows.resize(table.rows.size() + static_cast<std::size_t>(undatedBelow));
        QCOMPARE(RatePeriodEdits(table).lastDatedRow(), last);
    }

    void periodFoundAgain_data()
    {
        QTest::addColumn<int>("near");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("found");
        QTest::newRow("the one copy") << 0 << "4" << 1;
        // Rows 0 and 4 both hold 01/01/2024 at 5. From row 3 they are at distances 3 and 1, so row
        // 4 wins. From row 2 both are at distance 2, and the tie goes to row 0.
        QTest::newRow("of two copies, the one nearer") << 3 << "5" << 4;
        QTest::newRow("of two copies at the same distance, the first") << 2 << "5" << 0;
        // A match needs the same date and the same rate.
        QTest::newRow("the same date with another rate is not it") << 0 << "6" << -1;
    }
    void periodFoundAgain()
    {
        QFETCH(int, near);
        QFETCH(QString, rate);
        QFETCH(int, found);
        RateTable table{{period("01/01/2024", "5"), period("01/01/2024", "4"), period("01/07/2024", "3"),
                         period("01/07/2024", "2"), period("01/01/2024", "5")}};
        const RatePeriod edited{*parseDate(QStringLiteral("01/01/2024")), Decimal(rate.toLatin1().constData())};
        QCOMPARE(RatePeriodEdits(table).rowNearestTo(edited, near), found);
    }
};

QTEST_GUILESS_MAIN(TestRatePeriodEdits)
#include "test_rateperiodedits.moc"

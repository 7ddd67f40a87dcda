/*
 * Checks PaymentList, a list of payment lines held at a fixed size. The constructor pads the given
 * lines with empty ones or cuts them to the capacity. insertBelow, remove, canRepeat with
 * repeatMonthly, and sortByDate are each checked for their return value and for the whole list
 * afterwards. Most cases use a capacity of six, so after() compares every row, the empty ones at
 * the end included. The last test uses the default size, kMaxPayments, to reach far rows.
 */
#include "core/caseentry/paymentlist.h"

#include "support/paymentlines.h"

#include <QtTest>

using namespace moratix;
using moratix::test::describe;
using moratix::test::lines;
using moratix::test::payment;

// Lets the Insertion enum be a QTest column type, so insertBelow's outcome can be compared per
// row.
Q_DECLARE_METATYPE(moratix::PaymentList::Insertion)

namespace {

// Small lists, so that every line, the free ones at the end included, is written out.
constexpr std::size_t kCapacity = 6;

// Writes out all size() rows, not only the filled ones. As the expected strings show, an empty row
// is "-" and a row without a date starts with "?".
QStringList after(const PaymentList &list)
{
    return describe(list.lines(), list.size());
}

} // namespace

class TestPaymentList : public QObject {
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void insertBelow_data();
    void insertBelow();
    void remove_data();
    void remove();
    void repeatMonthly_data();
    void repeatMonthly();
    void sortByDate_data();
    void sortByDate();
    void sortReachesTheLastLineOfAFullGrid();
};

void TestPaymentList::shape_data()
{
    QTest::addColumn<std::vector<PaymentLine>>("given");
    QTest::addColumn<QStringList>("kept");

    // One given line in a capacity of six leaves five empty rows after it.
    QTest::newRow("padded with empty lines") << lines({payment("15/06/2010", -1500.5, "Acompte")})
                                             << QStringList{"15/06/2010 -1500.5 Acompte", "-", "-", "-", "-", "-"};
    // The seventh line, past the capacity, is dropped without an error.
    QTest::newRow("cut past the capacity")
        << lines({payment("01/01/2010", -1), payment("02/01/2010", -2), payment("03/01/2010", -3),
                  payment("04/01/2010", -4), payment("05/01/2010", -5), payment("06/01/2010", -6),
                  payment("07/01/2010", -7)})
        << QStringList{"01/01/2010 -1", "02/01/2010 -2", "03/01/2010 -3", "04/01/2010 -4", "05/01/2010 -5",
                       "06/01/2010 -6"};
}

void TestPaymentList::shape()
{
    QFETCH(std::vector<PaymentLine>, given);
    QFETCH(QStringList, kept);

    // The two-argument constructor sets the capacity.
    QCOMPARE(after(PaymentList(given, kCapacity)), kept);
    // The one-argument constructor uses kMaxPayments, whatever the number of lines given.
    QCOMPARE(PaymentList(given).size(), kMaxPayments);
}

void TestPaymentList::insertBelow_data()
{
    QTest::addColumn<std::vector<PaymentLine>>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<PaymentList::Insertion>("outcome");
    QTest::addColumn<QStringList>("expected");

    // Three filled rows, then three empty ones; `untouched` is how the list looks when insertBelow
    // leaves it as it was.
    const auto abc = lines({payment("01/02/2010", -1, "A"), payment("01/03/2010", -2, "B"),
                            payment("01/04/2010", -3, "C")});
    const QStringList untouched{"01/02/2010 -1 A", "01/03/2010 -2 B", "01/04/2010 -3 C", "-", "-", "-"};
    // Inserting below row 0 puts an empty row at 1, moves B and C down one, and lets an empty row
    // fall off the end.
    QTest::newRow("the lines below move down")
        << abc << 0 << PaymentList::Insertion::Inserted
        << QStringList{"01/02/2010 -1 A", "-", "01/03/2010 -2 B", "01/04/2010 -3 C", "-", "-"};
    // Below row 2 the row that comes in is empty and an empty row leaves, so the list reads
    // unchanged even though the outcome is Inserted.
    QTest::newRow("below the last filled line") << abc << 2 << PaymentList::Insertion::Inserted << untouched;
    // The last row has no row below it; the outcome is NoLineBelow and nothing moves, the same as
    // for row -1.
    QTest::newRow("the last line has no line below")
        << abc << int(kCapacity) - 1 << PaymentList::Insertion::NoLineBelow << untouched;
    QTest::newRow("outside the list") << abc << -1 << PaymentList::Insertion::NoLineBelow << untouched;

    // Empty rows in the middle do not matter: only the content of the last row decides.
    const auto lastFilled = lines({payment("01/02/2010", -1, "first"), {}, {}, {},
                                   payment("01/03/2010", -2, "before last"), payment("01/04/2010", -3, "last")});
    // An insert would push "last" out of the list, so it is refused with LastLineFilled and the
    // list stays as it was.
    QTest::newRow("a filled last line would fall off")
        << lastFilled << 0 << PaymentList::Insertion::LastLineFilled
        << QStringList{"01/02/2010 -1 first", "-", "-", "-", "01/03/2010 -2 before last", "01/04/2010 -3 last"};
    // A label alone, with no date and a zero amount, counts as filled.
    QTest::newRow("a last line with only a label is filled")
        << lines({payment("01/02/2010", -1), {}, {}, {}, {}, payment("", 0, "note")}) << 0
        << PaymentList::Insertion::LastLineFilled << QStringList{"01/02/2010 -1", "-", "-", "-", "-", "? 0 note"};
}

void TestPaymentList::insertBelow()
{
    QFETCH(std::vector<PaymentLine>, before);
    QFETCH(int, row);
    QFETCH(PaymentList::Insertion, outcome);
    QFETCH(QStringList, expected);

    PaymentList list(before, kCapacity);
    // The outcome and the resulting list are checked on the same object, so a refused insert must
    // leave it as it was.
    QCOMPARE(list.insertBelow(row), outcome);
    QCOMPARE(after(list), expected);
}

void TestPaymentList::remove_data()
{
    QTest::addColumn<std::vector<PaymentLine>>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QStringList>("expected");

    // Row 1 is empty, so removing an empty row is checked as well as removing a filled one.
    const auto abc = lines({payment("01/02/2010", -1, "A"), {}, payment("01/03/2010", -2, "B"),
                            payment("01/04/2010", -3, "C")});
    // Removing B at row 2 moves C up and adds an empty row at the end, which keeps the size at
    // six.
    QTest::newRow("the lines below move up") << abc << 2 << true
                                             << QStringList{"01/02/2010 -1 A", "-", "01/04/2010 -3 C", "-", "-", "-"};
    QTest::newRow("an empty line too") << abc << 1 << true
                                       << QStringList{"01/02/2010 -1 A", "01/03/2010 -2 B", "01/04/2010 -3 C", "-",
                                                      "-", "-"};
    // Row 6 equals the capacity, so it is outside the list: remove returns false and nothing
    // changes.
    QTest::newRow("outside the list") << abc << int(kCapacity) << false
                                      << QStringList{"01/02/2010 -1 A", "-", "01/03/2010 -2 B", "01/04/2010 -3 C",
                                                     "-", "-"};

    const auto full = lines({payment("01/02/2010", -1, "first"), {}, {}, {}, payment("01/03/2010", -2, "before last"),
                             payment("01/04/2010", -3, "last")});
    // With the last row filled, removing row 0 shifts every row up and leaves an empty row at the
    // end, so nothing is lost.
    QTest::newRow("an empty line comes in at the end")
        << full << 0 << true
        << QStringList{"-", "-", "-", "01/03/2010 -2 before last", "01/04/2010 -3 last", "-"};
    // Removing the last row itself leaves an empty row in its place.
    QTest::newRow("the last line itself")
        << full << int(kCapacity) - 1 << true
        << QStringList{"01/02/2010 -1 first", "-", "-", "-", "01/03/2010 -2 before last", "-"};
}

void TestPaymentList::remove()
{
    QFETCH(std::vector<PaymentLine>, before);
    QFETCH(int, row);
    QFETCH(bool, removed);
    QFETCH(QStringList, expected);

    PaymentList list(before, kCapacity);
    QCOMPARE(list.remove(row), removed);
    QCOMPARE(after(list), expected);
}

void TestPaymentList::repeatMonthly_data()
{
    QTest::addColumn<std::vector<PaymentLine>>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("months");
    QTest::addColumn<bool>("repeatable");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QStringList>("expected");

    // Two lines in six rows leave four free rows at the end for copies.
    const auto rent = lines({payment("31/01/2010", -100, "Loyer"), payment("15/06/2010", -7, "B")});
    // Each copy takes its day from the line's own date, clamped to the month's length. So 31/01
    // gives 28/02, then 31/03 again (not 28/03), then 30/04. The copies are sorted among the other
    // lines, and B on 15/06 ends up after them.
    QTest::newRow("from the 31st: the last day of shorter months, the 31st again after them")
        << rent << 0 << 3 << true << 3
        << QStringList{"31/01/2010 -100 Loyer", "28/02/2010 -100 Loyer", "31/03/2010 -100 Loyer",
                       "30/04/2010 -100 Loyer", "15/06/2010 -7 B", "-"};
    // B on 15/03 falls between the February and March copies once they are sorted.
    QTest::newRow("copies sorted among later lines")
        << lines({payment("31/01/2010", -100, "Loyer"), payment("15/03/2010", -7, "B")}) << 0 << 3 << true << 3
        << QStringList{"31/01/2010 -100 Loyer", "28/02/2010 -100 Loyer", "15/03/2010 -7 B",
                       "31/03/2010 -100 Loyer", "30/04/2010 -100 Loyer", "-"};
    // Six months are asked but only four rows are free at the end, so repeatMonthly returns 4 and
    // the copies stop at 31/05.
    QTest::newRow("copies only take the free lines at the end")
        << rent << 0 << 6 << true << 4
        << QStringList{"31/01/2010 -100 Loyer", "28/02/2010 -100 Loyer", "31/03/2010 -100 Loyer",
                       "30/04/2010 -100 Loyer", "31/05/2010 -100 Loyer", "15/06/2010 -7 B"};
    // canRepeat is still true, but a filled last row leaves no free row at the end, and the empty
    // rows in the middle are not used: 0 copies.
    QTest::newRow("a filled last line leaves no room")
        << lines({payment("31/01/2010", -100, "Loyer"), {}, {}, {}, {}, payment("", 0, "note")}) << 0 << 1 << true << 0
        << QStringList{"31/01/2010 -100 Loyer", "-", "-", "-", "-", "? 0 note"};
    // The repeated line is itself the last row, so no row follows it.
    QTest::newRow("the last line repeated has no room") << lines({{}, {}, {}, {}, {}, payment("01/06/2010", -5)})
                                                        << 5 << 1 << true << 0
                                                        << QStringList{"-", "-", "-", "-", "-", "01/06/2010 -5"};
    // canRepeat needs a date and a nonzero amount, so lines missing either one, and empty rows,
    // give false and 0 copies.
    QTest::newRow("no date, nothing to repeat") << lines({payment("", -100, "Loyer")}) << 0 << 2 << false << 0
                                                << QStringList{"? -100 Loyer", "-", "-", "-", "-", "-"};
    QTest::newRow("no amount, nothing to repeat") << lines({payment("31/01/2010", 0, "Loyer")}) << 0 << 2 << false
                                                  << 0
                                                  << QStringList{"31/01/2010 0 Loyer", "-", "-", "-", "-", "-"};
    QTest::newRow("an empty line, nothing to repeat") << rent << 2 << 2 << false << 0
                                                      << QStringList{"31/01/2010 -100 Loyer", "15/06/2010 -7 B", "-",
                                                                     "-", "-", "-"};
    // A repeatable line asked for zero months gives 0 copies and no change.
    QTest::newRow("no month asked") << rent << 0 << 0 << true << 0
                                    << QStringList{"31/01/2010 -100 Loyer", "15/06/2010 -7 B", "-", "-", "-", "-"};
}

void TestPaymentList::repeatMonthly()
{
    QFETCH(std::vector<PaymentLine>, before);
    QFETCH(int, row);
    QFETCH(int, months);
    QFETCH(bool, repeatable);
    QFETCH(int, copies);
    QFETCH(QStringList, expected);

    PaymentList list(before, kCapacity);
    // canRepeat is checked before repeatMonthly on the same list, so it is checked on the lines as
    // given.
    QCOMPARE(list.canRepeat(row), repeatable);
    QCOMPARE(list.repeatMonthly(row, months), copies);
    QCOMPARE(after(list), expected);
}

void TestPaymentList::sortByDate_data()
{
    QTest::addColumn<std::vector<PaymentLine>>("before");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("expected");

    // Rows with no date or no amount stay where they are, and the rows 0, 2 and 5 that hold dated
    // amounts are filled again in date order. A on 10/03, B on 01/02 and D on 05/01 become D, B, A
    // in those same rows.
    QTest::newRow("lines without a date or an amount keep their rows")
        << lines({payment("10/03/2010", -1, "A"), PaymentLine{}, payment("01/02/2010", -2, "B"),
                  payment("", -3, "undated"), payment("05/01/2010", 0, "no amount"), payment("05/01/2010", 4, "D")})
        << true
        << QStringList{"05/01/2010 4 D", "-", "01/02/2010 -2 B", "? -3 undated", "05/01/2010 0 no amount",
                       "10/03/2010 -1 A"};
    // The three lines dated 10/03 keep their order among themselves, which shows the sort is
    // stable.
    QTest::newRow("equal dates keep their order")
        << lines({payment("10/03/2010", -1, "first"), payment("10/03/2010", -2, "second"),
                  payment("01/03/2010", -3, "earlier"), payment("10/03/2010", -4, "third")})
        << true
        << QStringList{"01/03/2010 -3 earlier", "10/03/2010 -1 first", "10/03/2010 -2 second",
                       "10/03/2010 -4 third", "-", "-"};
    // sortByDate returns false when no line changes row, empty rows included.
    QTest::newRow("already in order, nothing moves")
        << lines({payment("01/03/2010", -3, "earlier"), {}, payment("10/03/2010", -1, "later")}) << false
        << QStringList{"01/03/2010 -3 earlier", "-", "10/03/2010 -1 later", "-", "-", "-"};
}

void TestPaymentList::sortByDate()
{
    QFETCH(std::vector<PaymentLine>, before);
    QFETCH(bool, moved);
    QFETCH(QStringList, expected);

    PaymentList list(before, kCapacity);
    // The return value says whether anything moved, so a caller can skip marking the list as
    // changed.
    QCOMPARE(list.sortByDate(), moved);
    QCOMPARE(after(list), expected);
}

void TestPaymentList::sortReachesTheLastLineOfAFullGrid()
{
    // A list of the full default size, with only three rows filled, far apart.
    std::vector<PaymentLine> far(kMaxPayments);
    far[3] = payment("01/06/2010", -1, "June");
    far[700] = payment("01/05/2010", -2, "May");
    far[kMaxPayments - 1] = payment("01/04/2010", -3, "April");
    PaymentList list(far);
    // The sort reaches the last row: its dates run backwards, so April, May and June swap places
    // while keeping rows 3, 700 and the last.
    QVERIFY(list.sortByDate());
    QCOMPARE(list.at(3).label, QStringLiteral("April"));
    QCOMPARE(list.at(700).label, QStringLiteral("May"));
    QCOMPARE(list.at(kMaxPayments - 1).label, QStringLiteral("June"));
}

QTEST_GUILESS_MAIN(TestPaymentList)
#include "test_paymentlist.moc"

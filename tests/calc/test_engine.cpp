/*
 * Tests the interest engine with Qt Test by building a CalculationInput through baseCase, adding
 * payments, flags and rates, and running runInterestEngine against a table parsed from "date;rate"
 * rows. The results are compared with figures worked out by hand. The anonymous-namespace helpers
 * turn a ResultStore into one string per line, so a whole statement compares as a QStringList, and
 * they print decimals with a dot. Each data-driven slot pairs with a _data slot that declares
 * columns and rows. Further slots test stretchInterest, firstCapitalisationDate and
 * runningInterestLine on their own.
 */
#include "core/calc/currencyrounding.h"
#include "core/calc/interestengine.h"
#include "core/calc/casedata.h"
#include "core/common/numbermasks.h"
#include "core/statement/firmidentity.h"
#include "core/statement/resultrows.h"
#include "core/statement/statementterms.h"

#include "support/testvalues.h"

#include <QtTest>

using namespace moratix;

namespace {

// Parses a day/month/year text through the shared test helper; every date literal in these cases
// uses the DD/MM/YYYY form.
Date d(const char *text) { return test::dmy(QString::fromLatin1(text)); }

// Each row is "date;rate" with a comma as the decimal separator, as "01/01/2023;4,47"; the cases
// show a row's rate holding from its date until the next row's date.
RateTable table(const QStringList &rows) { return parseRateTable(rows); }

// Judgment and application dates default to the start date, so rules that read them count from the
// case's own start unless a test overrides them, as capitalisationDateRules does with the
// application date.
CalculationInput baseCase(double amount, const char *start, const char *end)
{
    CalculationInput in;
    in.initialAmount = Decimal::fromDouble(amount);
    in.startDate = d(start);
    in.endDate = d(end);
    in.judgmentOrStartDate = in.startDate;
    in.applicationOrStartDate = in.startDate;
    return in;
}

// Two decimals, with any decimal comma turned into a dot so expected strings read 10000.00; the
// expected rows show no thousands grouping, as 552514.00.
QString fixed2(const Decimal &v) { return formatNumber(v, NumberMask::Rate2).replace(QLatin1Char(','), QLatin1Char('.')); }

// One statement line as "kind start end days rate amount interest".
QString describe(const ResultLine &l)
{
    // The rate uses its plain string, not fixed2, so it shows only the digits it has: 4, 4.47,
    // 6.705. A line with a null end date, such as the opening line or a payment, prints "-" there.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(l.kind)
        .arg(formatDate(l.start), l.end.isNull() ? QStringLiteral("-") : formatDate(l.end))
        .arg(l.days)
        .arg(QString::fromStdString(l.rate.toPlainString()), fixed2(l.amount), fixed2(l.interest));
}

// Keeps the store's line order, so a comparison of the two lists also checks the order of the
// lines.
QStringList describe(const ResultStore &store)
{
    QStringList out;
    for (const ResultLine &l : store.lines)
        out << describe(l);
    return out;
}

// A negative amount lowers the capital and a positive one adds to it; in these cases a label
// starting with "+" marks a supplement that is taken off again at the end date.
PaymentLine payment(const char *date, double amount, const char *label = "")
{
    return PaymentLine{d(date), Decimal::fromDouble(amount), QString::fromUtf8(label)};
}

} // namespace

// Registers both types with Qt's meta-type system so QTest::addColumn and QFETCH can carry them as
// test data columns.
Q_DECLARE_METATYPE(CalculationInput)
Q_DECLARE_METATYPE(RateTable)

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each xxx_data slot first to fill its rows, then calls the matching slot once
    // per row.
    void statements_data();
    void statements();
    void runningUnpaidInterest_data();
    void runningUnpaidInterest();
    void dayByDayVariant();
    void paymentBeforeTheStartKeepsItsDate();
    void samePaymentDayKeepsGridOrder();
    void capitalisationDateRules_data();
    void capitalisationDateRules();
    void interestRounding_data();
    void interestRounding();
    void interestAfterTheEndDate_data();
    void interestAfterTheEndDate();
};

// Expected figures worked out by hand: interest = capital x rate/100 x days/365, rounded
// half up to the cent, each stretch counting both its first and last day.
void TestEngine::statements_data()
{
    // The expected statement is given as describe strings; total interest and balance are compared
    // as doubles.
    QTest::addColumn<CalculationInput>("input");
    QTest::addColumn<RateTable>("rates");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("totalInterest");
    QTest::addColumn<double>("balance");

    {
        // 10 000 x 5 % x 365/365 is exactly 500, so no rounding is involved; the opening line
        // carries the capital with zero days and zero rate.
        CalculationInput in = baseCase(10000, "01/01/2023", "31/12/2023");
        QTest::newRow("one year at one rate: 365 days, 500,00")
            << in << table({"01/01/2023;5"})
            << QStringList{"1 01/01/2023 - 0 0 10000.00 0.00", "5 01/01/2023 31/12/2023 365 5 10000.00 500.00"}
            << 500.0 << 10500.0;
    }
    {
        // 01/01 to 30/06 inclusive is 181 days: 10 000 x 4 % x 181/365 = 198,356 -> 198,36; 184
        // days at 6 %: 302,466 -> 302,47; total 500,83.
        CalculationInput in = baseCase(10000, "01/01/2023", "31/12/2023");
        QTest::newRow("a rate change cuts the year: 181 and 184 days")
            << in << table({"01/01/2023;4", "01/07/2023;6"})
            << QStringList{"1 01/01/2023 - 0 0 10000.00 0.00",
                           "5 01/01/2023 30/06/2023 181 4 10000.00 198.36",
                           "5 01/07/2023 31/12/2023 184 6 10000.00 302.47"}
            << 500.83 << 10500.83;
    }
    {
        // One rate row, but the stretches still break on each 31 December: 306 days of 2020 give 1
        // 000 x 1 % x 306/365 = 8,383 -> 8,38, 2021 gives 10,00 and 129 days of 2022 give 3,534 ->
        // 3,53.
        CalculationInput in = baseCase(1000, "01/03/2020", "09/05/2022");
        QTest::newRow("a stretch over a year is cut at each 31 December")
            << in << table({"01/01/2020;1"})
            << QStringList{"1 01/03/2020 - 0 0 1000.00 0.00",
                           "5 01/03/2020 31/12/2020 306 1 1000.00 8.38",
                           "5 01/01/2021 31/12/2021 365 1 1000.00 10.00",
                           "5 01/01/2022 09/05/2022 129 1 1000.00 3.53"}
            << 21.91 << 1021.91;
    }
    {
        CalculationInput in = baseCase(10000, "01/01/2023", "30/06/2023");
        // Each payment opens a stretch on its own day with the lowered capital: 73 days on 10 000
        // = 80,00, 31 days on 9 000 = 30,575 -> 30,58, 77 days on 8 000 = 67,507 -> 67,51.
        in.payments = {payment("15/03/2023", -1000), payment("15/04/2023", -1000)};
        QTest::newRow("every payment inside a stretch cuts it")
            << in << table({"01/01/2023;4"})
            << QStringList{"1 01/01/2023 - 0 0 10000.00 0.00",
                           "5 01/01/2023 14/03/2023 73 4 10000.00 80.00",
                           "4 15/03/2023 - 0 0 -1000.00 0.00",
                           "5 15/03/2023 14/04/2023 31 4 9000.00 30.58",
                           "4 15/04/2023 - 0 0 -1000.00 0.00",
                           "5 15/04/2023 30/06/2023 77 4 8000.00 67.51"}
            << 178.09 << 8178.09;
    }
    {
        CalculationInput in = baseCase(10000, "01/01/2023", "31/12/2023");
        // ratePlus is added before rateTimes multiplies: (0,5 + 3) x 2 = 7, not 0,5 x 2 + 3 = 4,
        // so 700 on 10 000 for a year.
        in.ratePlus = 3;
        in.rateTimes = 2;
        QTest::newRow("rates shifted then multiplied: (0,5 + 3) x 2 = 7")
            << in << table({"01/01/2023;0,5"})
            << QStringList{"1 01/01/2023 - 0 0 10000.00 0.00", "5 01/01/2023 31/12/2023 365 7 10000.00 700.00"}
            << 700.0 << 10700.0;
    }
    {
        CalculationInput in = baseCase(10000, "01/01/2023", "31/12/2023");
        // The capital rises to 10 500 from 01/07: 10 500 x 4 % x 184/365 = 211,726 -> 211,73. A
        // closing line takes the 500 back off, so the balance is 10 000 plus 410,09.
        in.payments = {payment("01/07/2023", 500, "+Frais")};
        QTest::newRow("a '+' supplement runs in the capital and is deducted at the end")
            << in << table({"01/01/2023;4"})
            << QStringList{"1 01/01/2023 - 0 0 10000.00 0.00",
                           "5 01/01/2023 30/06/2023 181 4 10000.00 198.36",
                           "4 01/07/2023 - 0 0 500.00 0.00",
                           "5 01/07/2023 31/12/2023 184 4 10500.00 211.73",
                           "6 31/12/2023 - 0 0 -500.00 0.00"}
            << 410.09 << 10410.09;
    }
    {
        CalculationInput in = baseCase(10000, "10/01/2023", "31/12/2023");
        // With l211 from 10/01 the rate becomes 1,5 times from 11/03 (4 -> 6) and double from
        // 11/05 (4 -> 8). The rate column of each marker line shows 50 and 100. The first stretch
        // is 60 days, 10 000 x 4 % x 60/365 = 65,75.
        in.l211 = true;
        in.l211Date = d("10/01/2023");
        QTest::newRow("L211-18: half as much again after 2 months, double after 4")
            << in << table({"01/01/2023;4"})
            << QStringList{"1 10/01/2023 - 0 0 10000.00 0.00",
                           "5 10/01/2023 10/03/2023 60 4 10000.00 65.75",
                           "2 11/03/2023 - 0 50 0.00 0.00",
                           "5 11/03/2023 10/05/2023 61 6 10000.00 100.27",
                           "2 11/05/2023 - 0 100 0.00 0.00",
                           "5 11/05/2023 31/12/2023 235 8 10000.00 515.07"}
            << 681.09 << 10681.09;
    }
    {
        CalculationInput in = baseCase(10000, "01/01/2023", "31/12/2023");
        in.anatocisme = true;
        // No interest runs after the end date, so a capitalisation there has nothing to add.
        in.capitalisationDate = d("31/12/2023");
        QTest::newRow("a capitalisation on the end date adds no line")
            << in << table({"01/01/2023;5"})
            << QStringList{"1 01/01/2023 - 0 0 10000.00 0.00", "5 01/01/2023 31/12/2023 365 5 10000.00 500.00"}
            << 500.0 << 10500.0;
    }
    {
        CalculationInput in = baseCase(10000, "15/03/2023", "31/12/2024");
        in.anatocisme = true;
        // With no typed date, capitaliserRule 1 capitalises on the start's anniversary,
        // 15/03/2024. That stretch ends on that day, and 118,36 + 252,05 + 102,74 = 473,15 joins
        // the capital, giving 10 473,15. The next stretch begins the day after.
        in.capitaliserRule = 1;
        QTest::newRow("an anniversary capitalisation cuts its stretch and capitalises that day")
            << in << table({"01/01/2023;4", "01/07/2023;5", "01/01/2024;5", "01/07/2024;6"})
            << QStringList{"1 15/03/2023 - 0 0 10000.00 0.00",
                           "5 15/03/2023 30/06/2023 108 4 10000.00 118.36",
                           "5 01/07/2023 31/12/2023 184 5 10000.00 252.05",
                           "5 01/01/2024 15/03/2024 75 5 10000.00 102.74",
                           "3 15/03/2024 - 0 0 10473.15 0.00",
                           "5 16/03/2024 30/06/2024 107 5 10473.15 153.51",
                           "5 01/07/2024 31/12/2024 184 6 10473.15 316.78"}
            << 943.44 << 10943.44;
    }
    {
        CalculationInput in = baseCase(10000, "01/01/2024", "30/06/2024");
        // Five points from 01/03/2024: the first stretch ends 29/02 with 60 days in the leap year,
        // 82,19. The rest runs at 10 %: 10 000 x 10 % x 122/365 = 334,246 -> 334,25.
        in.majorationRate = 5;
        in.majorationDate = d("01/03/2024");
        QTest::newRow("a majoration splits its stretch: the first piece ends the day before it")
            << in << table({"01/01/2024;5"})
            << QStringList{"1 01/01/2024 - 0 0 10000.00 0.00",
                           "5 01/01/2024 29/02/2024 60 5 10000.00 82.19",
                           "2 01/03/2024 - 0 5 0.00 0.00",
                           "5 01/03/2024 30/06/2024 122 10 10000.00 334.25"}
            << 416.44 << 10416.44;
    }
    {
        CalculationInput in = baseCase(1000, "01/02/2023", "31/12/2023");
        // An early payment is moved to the start date and deducted there, leaving 800 for 334
        // days: 800 x 4 % x 334/365 = 29,28.
        in.payments = {payment("15/01/2023", -200, "Acompte")};
        QTest::newRow("a payment before the start is deducted from the start")
            << in << table({"01/01/2023;4"})
            << QStringList{"1 01/02/2023 - 0 0 1000.00 0.00", "4 01/02/2023 - 0 0 -200.00 0.00",
                           "5 01/02/2023 31/12/2023 334 4 800.00 29.28"}
            << 29.28 << 829.28;
    }
    {
        CalculationInput in = baseCase(1000, "01/03/2023", "30/06/2024");
        in.anatocisme = true;
        // The typed date comes before the start, so it gives no line of its own; the
        // capitalisation that follows falls on 31/12/2023 and capitalises 33,53.
        in.capitalisationDate = d("31/12/2022");
        QTest::newRow("a capitalisation date before the start: only the later ones are kept")
            << in << table({"01/01/2023;4"})
            << QStringList{"1 01/03/2023 - 0 0 1000.00 0.00", "5 01/03/2023 31/12/2023 306 4 1000.00 33.53",
                           "3 31/12/2023 - 0 0 1033.53 0.00", "5 01/01/2024 30/06/2024 182 4 1033.53 20.61"}
            << 54.14 << 1054.14;
    }
    {
        // 20 000 x 4,47 %: 894 a year; x 1,5 = 6,705 %, x 2 = 8,94 %, each exact.
        CalculationInput in = baseCase(20000, "01/01/2023", "30/06/2023");
        in.l211 = true;
        // The raised rates stay exact decimals: 4,47 x 1,5 = 6,705 and 20 000 x 6,705 % x 61/365 =
        // 224,11; 8,94 % for 61 days gives 298,82.
        in.l211Date = d("31/12/2022");
        QTest::newRow("L211-18 on 4,47 %: the raised rate keeps its three decimals, 6,705")
            << in << table({"01/01/2023;4,47"})
            << QStringList{"1 01/01/2023 - 0 0 20000.00 0.00",
                           "5 01/01/2023 28/02/2023 59 4.47 20000.00 144.51",
                           "2 01/03/2023 - 0 50 0.00 0.00",
                           "5 01/03/2023 30/04/2023 61 6.705 20000.00 224.11",
                           "2 01/05/2023 - 0 100 0.00 0.00",
                           "5 01/05/2023 30/06/2023 61 8.94 20000.00 298.82"}
            << 667.44 << 20667.44;
    }
    {
        // 552 514 x 7,11 % is 39 283,7454 exactly; 7,11 held as a binary float fell under it.
        CalculationInput in = baseCase(552514, "01/01/2023", "31/12/2023");
        in.majorationRate = 5;
        // A majoration dated on the start puts its marker line on the start, and the one stretch
        // runs at 2,11 + 5 = 7,11.
        in.majorationDate = d("01/01/2023");
        QTest::newRow("2,11 % and 5 points on 552 514,00 for a year: 39 283,75 to the cent")
            << in << table({"01/01/2023;2,11"})
            << QStringList{"1 01/01/2023 - 0 0 552514.00 0.00", "2 01/01/2023 - 0 5 0.00 0.00",
                           "5 01/01/2023 31/12/2023 365 7.11 552514.00 39283.75"}
            << 39283.75 << 591797.75;
    }
    {
        CalculationInput in = baseCase(10000, "01/07/2023", "30/06/2024");
        in.anatocisme = true;
        in.capitalisationDate = d("31/12/2023");
        in.majorationRate = 5;
        // The capitalisation on 31/12 already starts a stretch on 01/01, so the majoration from
        // that day needs no further break: 10 201,64 x 10 % x 182/365 = 508,68.
        in.majorationDate = d("01/01/2024");
        QTest::newRow("a majoration right after a capitalisation cuts nothing")
            << in << table({"01/01/2023;4", "01/01/2024;5"})
            << QStringList{"1 01/07/2023 - 0 0 10000.00 0.00",
                           "5 01/07/2023 31/12/2023 184 4 10000.00 201.64",
                           "3 31/12/2023 - 0 0 10201.64 0.00",
                           "2 01/01/2024 - 0 5 0.00 0.00",
                           "5 01/01/2024 30/06/2024 182 10 10201.64 508.68"}
            << 710.32 << 10710.32;
    }
    {
        // 01/01-29/06: 10 000 x 4 % x 180/365 = 197,2603 -> 197,26
        // 30/06, one day on 6 000: 6 000 x 4 % x 1/365 = 0,6575 -> 0,66
        // 01/07-31/12: 6 000 x 6 % x 184/365 = 181,4795 -> 181,48; total 379,40
        CalculationInput in = baseCase(10000, "01/01/2023", "31/12/2023");
        in.payments = {payment("30/06/2023", -4000)};
        QTest::newRow("a payment lowers the capital from its own day, a stretch's last day too")
            << in << table({"01/01/2023;4", "01/07/2023;6"})
            << QStringList{"1 01/01/2023 - 0 0 10000.00 0.00",
                           "5 01/01/2023 29/06/2023 180 4 10000.00 197.26",
                           "4 30/06/2023 - 0 0 -4000.00 0.00",
                           "5 30/06/2023 30/06/2023 1 4 6000.00 0.66",
                           "5 01/07/2023 31/12/2023 184 6 6000.00 181.48"}
            << 379.40 << 6379.40;
    }
    {
        // 01/01-28/02: 10 000 x 5 % x 59/365 = 80,8219 -> 80,82
        // 29/02, one day on 6 000: 6 000 x 5 % x 1/365 = 0,8219 -> 0,82
        // 01/03-30/06 at 5 + 5 points: 6 000 x 10 % x 122/365 = 200,5479 -> 200,55; total 282,19
        CalculationInput in = baseCase(10000, "01/01/2024", "30/06/2024");
        in.majorationRate = 5;
        in.majorationDate = d("01/03/2024");
        in.payments = {payment("29/02/2024", -4000)};
        QTest::newRow("a payment lowers the capital from its own day, the eve of a majoration too")
            << in << table({"01/01/2024;5"})
            << QStringList{"1 01/01/2024 - 0 0 10000.00 0.00",
                           "5 01/01/2024 28/02/2024 59 5 10000.00 80.82",
                           "4 29/02/2024 - 0 0 -4000.00 0.00",
                           "5 29/02/2024 29/02/2024 1 5 6000.00 0.82",
                           "2 01/03/2024 - 0 5 0.00 0.00",
                           "5 01/03/2024 30/06/2024 122 10 6000.00 200.55"}
            << 282.19 << 6282.19;
    }
    {
        // 01/01-30/06: 10 000 x 3,15 % x 182/365 = 157,0685 -> 157,07
        // 01/07-30/12: 10 000 x 3,11 % x 183/365 = 155,9260 -> 155,93; total 313,00
        // (paid on 30/12 the second stretch has 182 days, 155,07: a day later costs one day)
        // 31/12 runs on a capital of 0: no interest, no line.
        CalculationInput in = baseCase(10000, "01/01/2020", "31/12/2020");
        // The balance 313,00 is the interest alone, since the payment takes the whole capital.
        in.payments = {payment("31/12/2020", -10000)};
        QTest::newRow("a payment lowers the capital from its own day, the end date too")
            << in << table({"01/01/2020;3,15", "01/07/2020;3,11"})
            << QStringList{"1 01/01/2020 - 0 0 10000.00 0.00",
                           "5 01/01/2020 30/06/2020 182 3.15 10000.00 157.07",
                           "5 01/07/2020 30/12/2020 183 3.11 10000.00 155.93",
                           "4 31/12/2020 - 0 0 -10000.00 0.00"}
            << 313.00 << 313.00;
    }
    {
        // 01/09-29/09: 2 000 x 3,11 % x 29/365 = 4,9419 -> 4,94; the payment takes the 4,94
        // of interest and 2 000,17 of capital: -0,17 on 30/09, a stretch that is dropped.
        CalculationInput in = baseCase(2000, "01/09/2020", "30/09/2020");
        // affectation sets the payment against unpaid interest first. The surplus leaves the
        // capital at -0,17, and the line on it has kind 0, with no days and no interest.
        in.affectation = true;
        in.payments = {payment("30/09/2020", -2005.11)};
        QTest::newRow("a payment lowers the capital from its own day: ending the case on it")
            << in << table({"01/07/2020;3,11"})
            << QStringList{"1 01/09/2020 - 0 0 2000.00 0.00",
                           "5 01/09/2020 29/09/2020 29 3.11 2000.00 4.94",
                           "4 30/09/2020 - 0 0 -2005.11 0.00",
                           "0 30/09/2020 30/09/2020 0 3.11 -0.17 0.00"}
            << 4.94 << -0.17;
    }
    {
        // The same case computed further on: the same 29 days, 4,94, and the same -0,17.
        CalculationInput in = baseCase(2000, "01/09/2020", "31/12/2020");
        // The kind 0 line now ends on the later end date, 31/12, yet still counts no day and no
        // interest.
        in.affectation = true;
        in.payments = {payment("30/09/2020", -2005.11)};
        QTest::newRow("a payment lowers the capital from its own day: the case computed further on")
            << in << table({"01/07/2020;3,11"})
            << QStringList{"1 01/09/2020 - 0 0 2000.00 0.00",
                           "5 01/09/2020 29/09/2020 29 3.11 2000.00 4.94",
                           "4 30/09/2020 - 0 0 -2005.11 0.00",
                           "0 30/09/2020 31/12/2020 0 3.11 -0.17 0.00"}
            << 4.94 << -0.17;
    }
    {
        CalculationInput in = baseCase(2000, "01/09/2020", "30/09/2020");
        // 14 days on 2 000 give 2,386 -> 2,39 and 16 days on 2 100 give 2,863 -> 2,86. The end
        // deduction on 30/09 does not shorten that stretch.
        in.payments = {payment("15/09/2020", 100, "+Frais")};
        QTest::newRow("deductions at the end cost the last stretch no day")
            << in << table({"01/07/2020;3,11"})
            << QStringList{"1 01/09/2020 - 0 0 2000.00 0.00",
                           "5 01/09/2020 14/09/2020 14 3.11 2000.00 2.39",
                           "4 15/09/2020 - 0 0 100.00 0.00",
                           "5 15/09/2020 30/09/2020 16 3.11 2100.00 2.86",
                           "6 30/09/2020 - 0 0 -100.00 0.00"}
            << 5.25 << 2005.25;
    }
    {
        CalculationInput in = baseCase(1000, "01/01/2023", "31/12/2023");
        // Overpaying leaves -500. The following line has kind 0 and adds nothing, so the balance
        // is -500 + 9,86 (1 000 x 4 % x 90/365).
        in.payments = {payment("01/04/2023", -1500)};
        QTest::newRow("stretches on a negative capital are dropped")
            << in << table({"01/01/2023;4"})
            << QStringList{"1 01/01/2023 - 0 0 1000.00 0.00",
                           "5 01/01/2023 31/03/2023 90 4 1000.00 9.86",
                           "4 01/04/2023 - 0 0 -1500.00 0.00",
                           "0 01/04/2023 31/12/2023 0 4 -500.00 0.00"}
            << 9.86 << -490.14;
    }
    {
        CalculationInput in = baseCase(1000, "01/01/2023", "31/12/2023");
        in.affectation = true;
        // At 40 %, the 300 first covers the 198,36 of unpaid interest. The remaining 101,64 lowers
        // the capital to 898,36, and 898,36 x 40 % x 184/365 = 181,15. The balance is 898,36 +
        // 181,15 = 1 079,51.
        in.payments = {payment("01/07/2023", -300)};
        QTest::newRow("with payments to the interest first, the surplus reduces the capital")
            << in << table({"01/01/2023;40"})
            << QStringList{"1 01/01/2023 - 0 0 1000.00 0.00",
                           "5 01/01/2023 30/06/2023 181 40 1000.00 198.36",
                           "4 01/07/2023 - 0 0 -300.00 0.00",
                           "5 01/07/2023 31/12/2023 184 40 898.36 181.15"}
            << 379.51 << 1079.51;
    }
    {
        // With nothing owed, only the opening line is listed and both totals are zero.
        CalculationInput in = baseCase(0, "01/01/2023", "31/12/2023");
        QTest::newRow("no capital: the stretches go and the balance is 0")
            << in << table({"01/01/2023;4"})
            << QStringList{"1 01/01/2023 - 0 0 0.00 0.00"} << 0.0 << 0.0;
    }
    {
        CalculationInput in = baseCase(12345.6, "01/01/2023", "31/12/2023");
        // Currency 1 rounds the interest to whole units: 12 345,60 x 10 % = 1 234,56 -> 1 235. The
        // capital keeps its cents in the line, while the balance is expected as 13 581.
        in.currency = 1;
        QTest::newRow("Pacific franc: 1 234,56 of interest becomes 1 235")
            << in << table({"01/01/2023;10"})
            << QStringList{"1 01/01/2023 - 0 0 12345.60 0.00", "5 01/01/2023 31/12/2023 365 10 12345.60 1235.00"}
            << 1235.0 << 13581.0;
    }
    {
        // A start equal to the end counts one day: 100 x 1 % x 1/365 = 0,0027.
        CalculationInput in = baseCase(100, "01/01/2023", "01/01/2023");
        QTest::newRow("a single day at 1 %: 0,0027 is not above 0,005, so 0")
            << in << table({"01/01/2023;1"})
            << QStringList{"1 01/01/2023 - 0 0 100.00 0.00", "5 01/01/2023 01/01/2023 1 1 100.00 0.00"}
            << 0.0 << 100.0;
    }
}

void TestEngine::statements()
{
    QFETCH(CalculationInput, input);
    QFETCH(RateTable, rates);
    QFETCH(QStringList, lines);
    QFETCH(double, totalInterest);
    QFETCH(double, balance);

    // Runs the engine once per row, then checks the lines before the totals. The double
    // comparisons go through QCOMPARE's fuzzy floating-point comparison.
    const ResultStore store = runInterestEngine(input, rates);
    QCOMPARE(describe(store), lines);
    QCOMPARE(store.totalInterest.toDouble(), totalInterest);
    QCOMPARE(store.balance.toDouble(), balance);
}

// The unpaid interest each line leaves, as "kind cumul": a payment or a supplement carries it
// on unless the payment is set against it.
void TestEngine::runningUnpaidInterest_data()
{
    // Each expected entry is a line's kind and its cumulative interest to two decimals; every row
    // runs on the single 4 % table set in the slot below.
    QTest::addColumn<CalculationInput>("input");
    QTest::addColumn<QStringList>("lines");
    {
        CalculationInput in = baseCase(10000, "01/01/2023", "31/12/2023");
        // The capital rises to 10 500 from 01/07, so the cumulative grows by 211,73 to 410,09.
        in.payments = {payment("01/07/2023", 500, "Frais d'huissier")};
        QTest::newRow("a supplement carries the unpaid interest on")
            << in << QStringList{"1 0.00", "5 198.36", "4 198.36", "5 410.09"};
    }
    {
        CalculationInput in = baseCase(10000, "01/01/2023", "31/12/2023");
        in.payments = {payment("01/07/2023", -1000)};
        // 9 000 x 4 % x 184/365 = 181,48 is added to the 198,36 carried over, giving 379,84.
        QTest::newRow("a payment on the capital leaves the unpaid interest")
            << in << QStringList{"1 0.00", "5 198.36", "4 198.36", "5 379.84"};
    }
    {
        CalculationInput in = baseCase(10000, "01/01/2023", "31/12/2023");
        in.affectation = true;
        in.payments = {payment("01/07/2023", -100)};
        // 100 against 198,36 leaves 98,36. The capital stays 10 000, so 201,64 more accrues,
        // giving 300,00.
        QTest::newRow("a payment set against the interest lowers it")
            << in << QStringList{"1 0.00", "5 198.36", "4 98.36", "5 300.00"};
    }
    {
        CalculationInput in = baseCase(10000, "01/01/2023", "31/12/2023");
        in.affectation = true;
        in.payments = {payment("01/07/2023", -300)};
        // 300 clears the 198,36 and 101,64 goes to capital: 9 898,36 x 4 % x 184/365 = 199,59.
        QTest::newRow("a payment beyond the unpaid interest clears it")
            << in << QStringList{"1 0.00", "5 198.36", "4 0.00", "5 199.59"};
    }
}

void TestEngine::runningUnpaidInterest()
{
    QFETCH(CalculationInput, input);
    QFETCH(QStringList, lines);
    // The table is fixed here, so the rows differ only in their input.
    const ResultStore store = runInterestEngine(input, table({"01/01/2023;4"}));
    QStringList shown;
    for (const ResultLine &l : store.lines)
        shown << QStringLiteral("%1 %2").arg(l.kind).arg(fixed2(l.cumulativeInterest));
    QCOMPARE(shown, lines);
}

// The early payment keeps its own date in its label, so the statement still says when
// it was made.
void TestEngine::paymentBeforeTheStartKeepsItsDate()
{
    CalculationInput in = baseCase(1000, "01/02/2023", "31/12/2023");
    // The unlabelled payment gets the label "Versement". Both payments move to the start, leaving
    // 750 for 334 days: 750 x 4 % x 334/365 = 27,45 and a balance of 777,45.
    in.payments = {payment("15/01/2023", -200, "Acompte"), payment("20/01/2023", -50)};
    const ResultStore store = runInterestEngine(in, table({"01/01/2023;4"}));
    // lines[0] is the opening line, and the two early payments follow it in date order.
    QCOMPARE(store.lines[1].label, QStringLiteral("Acompte (du 15/01/2023)"));
    QCOMPARE(store.lines[2].label, QStringLiteral("Versement (du 20/01/2023)"));
    QCOMPARE(store.balance, Decimal("777.45"));
}

// "§" in the fax field: one line per day, whose amount accumulates the capital day after
// day, and nothing for the days before the start.
void TestEngine::dayByDayVariant()
{
    CalculationInput in = baseCase(1000, "01/01/2023", "03/01/2023");
    // 3,65 % over 365 is 0,01 % a day, so each day's interest is its amount / 10 000: 1 000 ->
    // 0,10, 2 000 -> 0,20, 3 000 -> 0,30. The first stretch runs from the start to the day before,
    // with nothing in it, and the payment shows no line.
    in.markerFlag = true;
    in.payments = {payment("02/01/2023", -500)};
    const ResultStore store = runInterestEngine(in, table({"01/01/2023;3,65"}));
    QCOMPARE(describe(store), (QStringList{"1 01/01/2023 - 0 0 1000.00 0.00",
                                           "5 01/01/2023 31/12/2022 0 0 0.00 0.00",
                                           "5 01/01/2023 01/01/2023 1 3.65 1000.00 0.10",
                                           "5 02/01/2023 02/01/2023 1 3.65 2000.00 0.20",
                                           "5 03/01/2023 03/01/2023 1 3.65 3000.00 0.30"}));
    // These are exact Decimal comparisons, unlike the double columns of statements.
    QCOMPARE(store.totalInterest, Decimal("0.6"));
    QCOMPARE(store.balance, Decimal("3000.6"));
}

void TestEngine::samePaymentDayKeepsGridOrder()
{
    CalculationInput in = baseCase(1000, "01/01/2023", "31/12/2023");
    // Payments are given out of date order. After ordering by date, the three on 01/06 must keep
    // their input order B, C, D, whether negative or positive.
    in.payments = {payment("01/06/2023", -10, "B"), payment("01/03/2023", -10, "A"),
                   payment("01/06/2023", -10, "C"), payment("01/06/2023", 5, "D")};
    const ResultStore store = runInterestEngine(in, table({"01/01/2023;4"}));
    QStringList labels;
    for (const ResultLine &l : store.lines)
        if (l.kind == KindPayment)
            labels << l.label;
    QCOMPARE(labels, (QStringList{"A", "B", "C", "D"}));
}

void TestEngine::capitalisationDateRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("anatocismeRule");
    QTest::addColumn<int>("capitaliserRule");
    QTest::addColumn<QString>("first");

    // A typed date wins over both rules. Otherwise anatocismeRule 0 counts from the start,
    // 10/05/2020, and 1 from the application date, 20/02/2021. capitaliserRule 0 then takes 31/12
    // of that year and 1 its anniversary.
    QTest::newRow("typed date wins") << "15/08/2021" << 1 << 1 << "15/08/2021";
    QTest::newRow("31/12 of the start year") << "" << 0 << 0 << "31/12/2020";
    QTest::newRow("anniversary of the start") << "" << 0 << 1 << "10/05/2021";
    QTest::newRow("31/12 of the application year") << "" << 1 << 0 << "31/12/2021";
    QTest::newRow("anniversary of the application") << "" << 1 << 1 << "20/02/2022";
}

void TestEngine::capitalisationDateRules()
{
    QFETCH(QString, typed);
    QFETCH(int, anatocismeRule);
    QFETCH(int, capitaliserRule);
    QFETCH(QString, first);

    CalculationInput in = baseCase(1000, "10/05/2020", "31/12/2025");
    in.applicationOrStartDate = d("20/02/2021");
    // An empty typed text parses to no value, leaving a null Date so the rules decide.
    in.capitalisationDate = parseDate(typed).value_or(Date{});
    in.anatocismeRule = anatocismeRule;
    in.capitaliserRule = capitaliserRule;
    QCOMPARE(formatDate(firstCapitalisationDate(in)), first);
}

// The exact interest rate / 100 x capital x days / 365, rounded half up to the cent only
// above half a cent. The expected figures are worked by hand from the exact products.
void TestEngine::interestRounding_data()
{
    // Rate and capital come as text so the Decimals are built from exact digits, not from doubles.
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("capital");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("interest");

    // 552 514 x 7,11 % = 39 283,7454, which 7,11 held in binary (7,10999989) put under the half.
    QTest::newRow("552 514,00 at 7,11 % for a year is 39 283,75")
        << "7.11" << "552514" << 365 << 0 << "39283.75";
    QTest::newRow("an exact half cent rounds up: 1 000 at 1,2345 % for 365 days is 12,345")
        << "1.2345" << "1000" << 365 << 0 << "12.35";
    QTest::newRow("just under the half rounds down: 12,3449")
        << "1.23449" << "1000" << 365 << 0 << "12.34";
    QTest::newRow("three decimals: 1 000 at 6,705 % for 365 days is 67,05")
        << "6.705" << "1000" << 365 << 0 << "67.05";
    QTest::newRow("an exact half cent over days: 109,50 at 1 % for 5 days is 0,015 -> 0,02")
        << "1" << "109.5" << 5 << 0 << "0.02";
    QTest::newRow("half a cent over days: 36,5 at 1 % for 5 days is 0,005 exactly, not above it")
        << "1" << "36.5" << 5 << 0 << "0";
    QTest::newRow("just above half a cent gives a cent: 36,51 at 1 % for 5 days")
        << "1" << "36.51" << 5 << 0 << "0.01";
    QTest::newRow("1,5 x 4,47 % on 20 000 for 90 days is 330,6575... -> 330,66")
        << "6.705" << "20000" << 90 << 0 << "330.66";
    QTest::newRow("2 x 4,4725 %: four decimals doubled, 8,945 % on 10 000 for 365 days")
        << "8.945" << "10000" << 365 << 0 << "894.5";
    // A negative rate yields 0, not a negative amount.
    QTest::newRow("no negative interest") << "-3" << "1000" << 365 << 0 << "0";
    QTest::newRow("Pacific franc: 1 234,56 gives 1 235") << "100" << "1234.56" << 365 << 1 << "1235";
    QTest::newRow("Pacific franc: 1 234,50 gives 1 235") << "100" << "1234.5" << 365 << 1 << "1235";
    // Cents first, 1 234,494 -> 1 234,49, then whole francs -> 1 234.
    QTest::newRow("Pacific franc: 1 234,494 gives 1 234 (cents first, 1 234,49)")
        << "100" << "1234.494" << 365 << 1 << "1234";
    QTest::newRow("Pacific franc: 0,006 gives 0") << "100" << "0.006" << 365 << 1 << "0";
}

void TestEngine::interestRounding()
{
    QFETCH(QString, rate);
    QFETCH(QString, capital);
    QFETCH(int, days);
    QFETCH(int, currency);
    QFETCH(QString, interest);
    // Calls stretchInterest directly with rate, capital, day count and currency code, without the
    // stretch cutting of the engine.
    QCOMPARE(stretchInterest(Decimal(rate.toLatin1().constData()), Decimal(capital.toLatin1().constData()), days,
                             currency),
             Decimal(interest.toLatin1().constData()));
}

// One day after the end date, at the last stretch's rate on its capital, rounded as a
// stretch is; a leap year counts 365 days as every stretch does.
void TestEngine::interestAfterTheEndDate_data()
{
    QTest::addColumn<CalculationInput>("input");
    QTest::addColumn<RateTable>("rates");
    // The expected French sentence from runningInterestLine, or empty when no capital remains.
    QTest::addColumn<QString>("line");

    const RateTable five = table({"01/01/2023;5"});
    const CalculationInput plain = baseCase(10000, "01/01/2023", "30/06/2023");
    // 10 000 x 5 % / 365 = 1,3699 -> 1,37 a day.
    QTest::newRow("plain") << plain << five
                           << "Intérêts postérieurs au 30/06/2023 : 1,37 € par jour (taux de 5,00 % sur 10 000,00 €)";
    // 36 500 x 4 % / 365 = 4,00 exactly, even though 2024 has 366 days.
    QTest::newRow("leap year: 365 days")
        << baseCase(36500, "01/01/2024", "28/02/2024") << table({"01/01/2024;4"})
        << "Intérêts postérieurs au 28/02/2024 : 4,00 € par jour (taux de 4,00 % sur 36 500,00 €)";
    {
        CalculationInput in = plain;
        in.majorationRate = Decimal(5);
        // A majoration after the end date adds a second clause from its date at 10 %: 10 000 x 10
        // % / 365 = 2,7397 -> 2,74.
        in.majorationDate = d("01/09/2023");
        QTest::newRow("majoration after the end")
            << in << five
            << "Intérêts postérieurs au 30/06/2023 : 1,37 € par jour (taux de 5,00 % sur 10 000,00 €) ; "
               "à partir du 01/09/2023 : 2,74 € par jour (taux de 10,00 % sur 10 000,00 €)";
        // Reusing the same input, the majoration now falls before the end, so the rate is already
        // 10 % and only one clause remains.
        in.majorationDate = d("01/03/2023");
        QTest::newRow("majoration within")
            << in << five
            << "Intérêts postérieurs au 30/06/2023 : 2,74 € par jour (taux de 10,00 % sur 10 000,00 €)";
    }
    {
        CalculationInput in = plain;
        // ratePlus also shifts the later table row: 5 + 1 = 6 % gives 1,64 a day, then 4 + 1 = 5 %
        // from 01/01/2024 gives 1,37.
        in.ratePlus = Decimal(1);
        QTest::newRow("table row after the end, rates adjusted")
            << in << table({"01/01/2023;5", "01/01/2024;4"})
            << "Intérêts postérieurs au 30/06/2023 : 1,64 € par jour (taux de 6,00 % sur 10 000,00 €) ; "
               "à partir du 01/01/2024 : 1,37 € par jour (taux de 5,00 % sur 10 000,00 €)";
    }
    {
        CalculationInput in = plain;
        // A capital brought to zero or below yields an empty sentence.
        in.payments = {payment("01/03/2023", -10000)};
        QTest::newRow("nil capital") << in << five << "";
        in.payments = {payment("01/03/2023", -12000)};
        QTest::newRow("capital below nil") << in << five << "";
    }
    {
        CalculationInput in = baseCase(1000000, "01/01/2023", "30/06/2023");
        // 1 000 000 x 5 % / 365 = 136,99 -> 137, shown in whole F CFP.
        in.currency = CurrencyPacificFranc;
        QTest::newRow("Pacific franc") << in << five
                                       << "Intérêts postérieurs au 30/06/2023 : 137 F CFP par jour (taux de 5,00 % sur 1 000 000 F CFP)";
    }
}

void TestEngine::interestAfterTheEndDate()
{
    QFETCH(CalculationInput, input);
    QFETCH(RateTable, rates);
    QFETCH(QString, line);
    const ResultStore store = runInterestEngine(input, rates);
    // Default FirmIdentity and CaseData are enough for the expected sentences; the input and the
    // store supply the figures.
    const GlobalRow g = buildGlobalRow(FirmIdentity{}, CaseData{}, input, store);
    QCOMPARE(runningInterestLine(g), line);
}

// Runs the tests without a GUI application; the .moc include supplies the generated code for the
// Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TestEngine)
#include "test_engine.moc"

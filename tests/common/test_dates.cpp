/*
 * Checks Date, a count of days where 1899-12-30 is day 0. It checks that count against QDate for
 * every day of years 1 to 9999, month and year steps that pull the day back to the end of a
 * shorter month, and the day/month/year text that parseDate accepts or refuses. It also checks
 * isValidDate's 1980 to 2100 range and the leap-year rule. The ymd helper gives every comparison
 * one zero-padded year-month-day text.
 */
#include "core/common/date.h"
#include "core/common/datevalidity.h"

#include <QDate>
#include <QtTest>

Q_DECLARE_METATYPE(moratix::Date)

using namespace moratix;

namespace {

// The zero padding lets the data rows give expected dates as fixed "yyyy-mm-dd" strings compared
// as text.
QString ymd(Date d)
{
    int y, m, day;
    d.toYmd(y, m, day);
    return QString::asprintf("%04d-%02d-%02d", y, m, day);
}

} // namespace

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void epoch()
    {
        QCOMPARE(Date::fromYmd(1899, 12, 30).days, 0);
        // Day 1 is 1899-12-31, so 1900-01-01 is day 2.
        QCOMPARE(Date::fromYmd(1900, 1, 1).days, 2);
        QCOMPARE(Date::fromYmd(2020, 1, 1).days, 43831);
    }

    // QDate is an independent calendar: every day from year 1 to year 9999 must agree with
    // it in the day count, the parts, the "dd/mm/yyyy" text and the parse of that text.
    void everyDayRoundTrips()
    {
        const QDate epoch(1899, 12, 30);
        // The epoch falls late in the range, so `first` is a large negative count and the loop
        // also covers every day before 1899-12-30.
        const int first = static_cast<int>(epoch.daysTo(QDate(1, 1, 1)));
        const int last = static_cast<int>(epoch.daysTo(QDate(9999, 12, 31)));
        for (int n = first; n <= last; ++n) {
            const QDate q = epoch.addDays(n);
            const Date d{n};
            int y, m, day;
            d.toYmd(y, m, day);
            // QFAIL ends the test at the first day that disagrees, so one run reports one wrong
            // day.
            if (y != q.year() || m != q.month() || day != q.day())
                QFAIL(qPrintable(QStringLiteral("day %1 gives %2, expected %3")
                                     .arg(n).arg(ymd(d), q.toString(Qt::ISODate))));
            if (Date::fromYmd(q.year(), q.month(), q.day()).days != n)
                QFAIL(qPrintable(QStringLiteral("fromYmd(%1) is not day %2")
                                     .arg(q.toString(Qt::ISODate)).arg(n)));
            const QString text = formatDate(d);
            if (text != q.toString(QStringLiteral("dd/MM/yyyy")))
                QFAIL(qPrintable(QStringLiteral("day %1 prints as %2").arg(n).arg(text)));
            // The text formatDate writes must parse back to the same day, so the two functions
            // must keep one format.
            const std::optional<Date> back = parseDate(text);
            if (!back || back->days != n)
                QFAIL(qPrintable(QStringLiteral("%1 does not read back as day %2").arg(text).arg(n)));
        }
    }

    void calendarSteps_data()
    {
        QTest::addColumn<Date>("from");
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("expected");

        // addMonths keeps the day when the target month has it and otherwise takes that month's
        // last day. Here the 31st becomes the 29th of a leap February.
        QTest::newRow("31/01 + 1 month, leap year") << Date::fromYmd(2024, 1, 31) << 1 << "2024-02-29";
        QTest::newRow("31/01 + 1 month, common year") << Date::fromYmd(2023, 1, 31) << 1 << "2023-02-28";
        QTest::newRow("31/03 + 1 month") << Date::fromYmd(2024, 3, 31) << 1 << "2024-04-30";
        // November plus three months crosses into 2024, a leap year, so the 30th is pulled back to
        // 29 February.
        QTest::newRow("30/11 + 3 months across the year") << Date::fromYmd(2023, 11, 30) << 3 << "2024-02-29";
        QTest::newRow("15/01 - 1 month back into the year before") << Date::fromYmd(2024, 1, 15) << -1 << "2023-12-15";
        QTest::newRow("31/03 - 1 month") << Date::fromYmd(2023, 3, 31) << -1 << "2023-02-28";
        // Twelve months from a 29 February land in a common year and give the 28th.
        QTest::newRow("29/02 + 1 year") << Date::fromYmd(2024, 2, 29) << 12 << "2025-02-28";
        QTest::newRow("29/02 + 4 years") << Date::fromYmd(2024, 2, 29) << 48 << "2028-02-29";
        // 2100 is divisible by 100 but not by 400, so its February has 28 days.
        QTest::newRow("29/02/2096 + 4 years, 2100 not leap") << Date::fromYmd(2096, 2, 29) << 48 << "2100-02-28";
    }

    void calendarSteps()
    {
        QFETCH(Date, from);
        QFETCH(int, months);
        QFETCH(QString, expected);
        QCOMPARE(ymd(addMonths(from, months)), expected);
        // Rows whose step is whole years must give the same date through addYears. In C++, -1 % 12
        // is -1, so the one-month-back rows skip this check.
        if (months % 12 == 0)
            QCOMPARE(ymd(addYears(from, months / 12)), expected);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // empty: refused

        QTest::newRow("canonical") << "05/03/2020" << "2020-03-05";
        QTest::newRow("one-digit day and month") << "5/3/2020" << "2020-03-05";
        QTest::newRow("surrounding blanks") << "  05/03/2020 " << "2020-03-05";
        QTest::newRow("dashes") << "05-03-2020" << "2020-03-05";
        QTest::newRow("points") << "05.03.2020" << "2020-03-05";
        // These two rows set where two-digit years switch centuries: 29 reads as 2029 and 30 as
        // 1930.
        QTest::newRow("two-digit year 29 is 2029") << "05/03/29" << "2029-03-05";
        QTest::newRow("two-digit year 30 is 1930") << "05/03/30" << "1930-03-05";
        QTest::newRow("29/02 of a leap year") << "29/02/2024" << "2024-02-29";

        // From here on the rows are refused. parseDate checks the day against its month and year,
        // not only the ranges of the parts.
        QTest::newRow("31/02 does not exist") << "31/02/2020" << "";
        QTest::newRow("29/02 of a common year") << "29/02/2021" << "";
        QTest::newRow("31/04") << "31/04/2024" << "";
        QTest::newRow("month 13") << "05/13/2020" << "";
        QTest::newRow("day 0") << "00/01/2020" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("words") << "hier" << "";
        QTest::newRow("trailing letter") << "05/03/2020x" << "";
        QTest::newRow("blank inside") << "05/03/20 20" << "";
        // All three parts must be parted by the same separator.
        QTest::newRow("mixed separators") << "05/03-2020" << "";
        QTest::newRow("missing day") << "/03/2020" << "";
        QTest::newRow("missing year") << "05/03/" << "";
        QTest::newRow("two parts only") << "05/03" << "";
        QTest::newRow("four parts") << "05/03/2020/1" << "";
        // A day has one or two digits. A year has two or four, and year 0000 is refused.
        QTest::newRow("three-digit day") << "105/03/2020" << "";
        QTest::newRow("three-digit year") << "05/03/202" << "";
        QTest::newRow("five-digit year") << "05/03/20201" << "";
        QTest::newRow("year 0000") << "05/03/0000" << "";
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const std::optional<Date> d = parseDate(text);
        QCOMPARE(d ? ymd(*d) : QString(), expected);
    }

    void validity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        // isValidDate keeps only dates from 01/01/1980 to 31/12/2100, both ends included, on top
        // of what parseDate accepts.
        QTest::newRow("first accepted day") << "01/01/1980" << true;
        QTest::newRow("1979 refused") << "31/12/1979" << false;
        QTest::newRow("last accepted day") << "31/12/2100" << true;
        QTest::newRow("2101 refused") << "01/01/2101" << false;
        QTest::newRow("29/02/2000, divisible by 400") << "29/02/2000" << true;
        QTest::newRow("29/02/2024") << "29/02/2024" << true;
        QTest::newRow("29/02/2023") << "29/02/2023" << false;
        QTest::newRow("29/02/2100, century") << "29/02/2100" << false;
        // 1900 fails twice: it is a century year not divisible by 400, and it is before 1980.
        QTest::newRow("29/02/1900, century and out of range") << "29/02/1900" << false;
        QTest::newRow("31/04") << "31/04/2024" << false;
        QTest::newRow("31/02") << "31/02/2020" << false;
        QTest::newRow("one-digit parts") << "1/3/2020" << true;
        // 79 reads as 1979, which is before the first year kept.
        QTest::newRow("two-digit year 79 is 1979") << "01/01/79" << false;
        // The digits sit where a date's would, but "x" is not a separator parseDate takes.
        QTest::newRow("digits in place but junk separators") << "15x03x2020" << false;
        QTest::newRow("empty") << "" << false;
    }

    void validity()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(isValidDate(text), valid);
    }

    void leapYears_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("leap");
        QTest::newRow("2023") << 2023 << false;
        QTest::newRow("2024") << 2024 << true;
        // A century year is a leap year only when it divides by 400, as 2000 and 2400 do.
        QTest::newRow("1900") << 1900 << false;
        QTest::newRow("2000") << 2000 << true;
        QTest::newRow("2100") << 2100 << false;
        QTest::newRow("2400") << 2400 << true;
    }

    void leapYears()
    {
        QFETCH(int, year);
        QFETCH(bool, leap);
        QCOMPARE(isLeapYear(year), leap);
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "test_dates.moc"

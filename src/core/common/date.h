#pragma once

#include <QString>
#include <optional>

namespace moratix {

// A calendar day counted from 30/12/1899 (day 0). Day 0 doubles as the null date:
// an empty rate row, an unset majoration or capitalisation date, an empty payment.
struct Date {
    int days = 0;

    constexpr bool isNull() const { return days == 0; }
    constexpr Date plusDays(int n) const { return Date{days + n}; }

    static Date fromYmd(int year, int month, int day);
    void toYmd(int &year, int &month, int &day) const;
    int year() const;

    friend constexpr bool operator==(Date a, Date b) { return a.days == b.days; }
    friend constexpr bool operator!=(Date a, Date b) { return a.days != b.days; }
    friend constexpr bool operator<(Date a, Date b) { return a.days < b.days; }
    friend constexpr bool operator<=(Date a, Date b) { return a.days <= b.days; }
    friend constexpr bool operator>(Date a, Date b) { return a.days > b.days; }
    friend constexpr bool operator>=(Date a, Date b) { return a.days >= b.days; }
};

// Whole days from a to b (negative when b is earlier).
constexpr int daysBetween(Date a, Date b) { return b.days - a.days; }

bool isRealDate(int year, int month, int day);
int daysInMonth(int year, int month);

// Calendar months and years keep the day of the month, or the month's last day when the
// target month is shorter (31/01 + 1 month = 28/02 or 29/02).
Date addMonths(Date d, int months);
Date addYears(Date d, int years);

// "dd/mm/yyyy". The null date prints as 30/12/1899, like any other day; callers that show
// an empty field for it test isNull() first.
QString formatDate(Date d);

// Reads a day/month/year text as typed under French settings: day and month of one or two
// digits, "/", "-" or "." between them, a four-digit year (or two digits: 30-99 are 19xx,
// 00-29 are 20xx). Surrounding blanks are allowed. Anything else, or a day that does not
// exist (31/02/2020), gives no date: invalid dates are flagged, never repaired.
std::optional<Date> parseDate(const QString &text);

} // namespace moratix

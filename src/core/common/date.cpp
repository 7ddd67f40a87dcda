/*
 * Converts between the program's serial day count and calendar dates through days counted from
 * 1970, shifted by a fixed offset. Month arithmetic, formatting and parsing are all built on these
 * two conversions.
 */
#include "date.h"

namespace moratix {

namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's days_from_civil).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March so that the leap day falls last. For 15/02/2020, y becomes 2019
    // and February gets index 11.
    y -= m <= 2;
    // era is a 400-year block, floored for negative years so that yoe stays within 0..399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Gives the days before the first of each March-based month, at 153 days per 5 months. For
    // February, (153*11+2)/5 = 337, and adding day 15 - 1 gives doy 351.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int &year, int &month, int &day)
{
    // Undoes the shift that daysFromCivil subtracts, so the division by eras starts on a March
    // 1st.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The year of the era is corrected for the leap days of every 4th, 100th and 400th year before
    // dividing by 365.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February of a March-based year belong to the following calendar year.
    year = static_cast<int>(y + (month <= 2));
}

// 30/12/1899 is day 0; it lies 25569 days before 01/01/1970.
constexpr long long kEpochOffset = 25569;

} // namespace

Date Date::fromYmd(int year, int month, int day)
{
    // For example, 01/01/1970 is 0 days from daysFromCivil, so it is stored as day 25569.
    return Date{static_cast<int>(daysFromCivil(year, static_cast<unsigned>(month),
                                               static_cast<unsigned>(day)) + kEpochOffset)};
}

void Date::toYmd(int &y, int &m, int &d) const
{
    civilFromDays(static_cast<long long>(days) - kEpochOffset, y, m, d);
}

int Date::year() const
{
    int y, m, d;
    toYmd(y, m, d);
    return y;
}

int daysInMonth(int year, int month)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return lengths[month - 1];
}

bool isRealDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && day >= 1 && day <= daysInMonth(year, month);
}

Date addMonths(Date d, int months)
{
    int y, m, day;
    d.toYmd(y, m, day);
    // Months are counted from year 0 so that an overflow carries into the year. For 31/01/2021 + 1
    // month, total is 24253, giving 2021 and month 2, and the day is clamped to 28.
    const int total = y * 12 + (m - 1) + months;
    const int ny = total / 12;
    const int nm = total % 12 + 1;
    const int last = daysInMonth(ny, nm);
    return Date::fromYmd(ny, nm, day > last ? last : day);
}

Date addYears(Date d, int years) { return addMonths(d, years * 12); }

QString formatDate(Date d)
{
    int y, m, day;
    d.toYmd(y, m, day);
    // Written digit by digit: statements and grids format thousands of dates, and three
    // QString::arg calls a date cost more than all the rest of loading a case.
    if (y >= 0 && y <= 9999) {
        // Only years 0..9999 fit four digits; the day and month always fit two.
        const char16_t text[10] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/',
                                   char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),   u'/',
                                   char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                                   char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
        return QString(reinterpret_cast<const QChar *>(text), 10);
    }
    // Years outside 0..9999 take the slower padded form.
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(y, 4, 10, QLatin1Char('0'));
}

std::optional<Date> parseDate(const QString &text)
{
    const QString t = text.trimmed();
    int fields[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int field = 0;
    QChar separator;
    for (const QChar c : t) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // A field of more than four digits is refused at once, which also keeps the int from
            // overflowing.
            if (++digits[field] > 4)
                return std::nullopt;
            fields[field] = fields[field] * 10 + (c.unicode() - '0');
        } else if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            // A separator is refused after the year or with no digits before it, so "/5/2020" and
            // "5//2020" give nothing.
            if (field == 2 || digits[field] == 0)
                return std::nullopt;
            // The second separator must match the first, so "5/6-2020" is refused.
            if (field == 1 && c != separator)
                return std::nullopt;
            separator = c;
            ++field;
        } else {
            return std::nullopt;
        }
    }
    if (field != 2 || digits[0] > 2 || digits[1] > 2)
        return std::nullopt;
    int year = fields[2];
    // "15/06/29" reads as 2029 and "15/06/30" as 1930; a year of one or three digits is refused.
    if (digits[2] == 2)
        year += year < 30 ? 2000 : 1900;
    else if (digits[2] != 4)
        return std::nullopt;
    // isRealDate also bounds the year to 1..9999 and the month to 1..12, since daysInMonth gives 0
    // for any other month.
    if (!isRealDate(year, fields[1], fields[0]))
        return std::nullopt;
    return Date::fromYmd(year, fields[1], fields[0]);
}

} // namespace moratix

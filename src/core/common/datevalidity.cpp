#include "datevalidity.h"

#include "date.h"

namespace moratix {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A text that does not convert to a date is refused outright: checking only its digit
// positions would accept "15x03x2020", which no later step can turn into a date.
bool isValidDate(const QString &text)
{
    const std::optional<Date> d = parseDate(text);
    if (!d)
        return false;
    const int year = d->year();
    return year >= 1980 && year <= 2100;
}

} // namespace moratix

/*
 * Today, read from the system's local calendar as a day count.
 */
#include "clock.h"

#include <QDate>

namespace moratix {

Date SystemClock::today() const
{
    const QDate d = QDate::currentDate();
    return Date::fromYmd(d.year(), d.month(), d.day());
}

} // namespace moratix

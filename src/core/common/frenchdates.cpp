/*
 * Names the weekday and month of a Date in French for the long date form.
 */
#include "frenchdates.h"

namespace moratix {

QString formatLongFrenchDate(Date d)
{
    static const char *const kDays[] = {"samedi", "dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi"};
    static const char *const kMonths[] = {"janvier", "février", "mars", "avril", "mai", "juin", "juillet",
                                          "août", "septembre", "octobre", "novembre", "décembre"};
    int y, m, day;
    d.toYmd(y, m, day);
    // Day 0, 30/12/1899, was a Saturday.
    const int weekday = ((d.days % 7) + 7) % 7;
    // kDays starts at samedi because day 0 was a Saturday. The double modulo keeps the day count
    // of a date before 1899 in 0 to 6: day -1 gives 6, vendredi. The month from toYmd is 1 to 12,
    // hence m - 1.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::fromUtf8(kDays[weekday]))
        .arg(day)
        .arg(QString::fromUtf8(kMonths[m - 1]))
        .arg(y);
}

} // namespace moratix

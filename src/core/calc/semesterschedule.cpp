/*
 * Saves the working table as the backup, then refills the working table half-year by half-year,
 * looking each rate up in the backup, until a start falls after today; a today before the first
 * half-year leaves it empty.
 */
#include "semesterschedule.h"

#include "workingratetable.h"

namespace moratix {

void buildSemesterSchedule(WorkingRateTables &tables, Date today)
{
    tables.backup = tables.working;
    tables.working.rows.clear();
    for (int year = 2009;; ++year) {
        for (const int month : {1, 7}) {
            const Date start = Date::fromYmd(year, month, 1);
            if (start > today)
                return;
            tables.working.rows.push_back({start, rateInForce(tables.backup, start)});
        }
    }
}

} // namespace moratix

/*
 * Orders a table in two passes: undated rows are moved last, then the dated rows with a nonzero
 * rate are sorted by start date among the places they hold.
 */
#include "ratetablesort.h"

#include "core/common/sortinplace.h"

#include <algorithm>

namespace moratix {

void sortRateTable(RateTable &table)
{
    std::vector<RatePeriod> &rows = table.rows;
    std::stable_partition(rows.begin(), rows.end(), [](const RatePeriod &row) { return !row.start.isNull(); });
    stableSortInPlace(
        rows, [](const RatePeriod &row) { return !row.start.isNull() && !row.rate.isZero(); },
        [](const RatePeriod &row) { return row.start; });
}

} // namespace moratix

/*
 * Sorts a rate table by start date, in place.
 */
#include "ratetablesort.h"

#include <algorithm>

namespace moratix {

void sortRateTable(RateTable &table)
{
    std::vector<RatePeriod> &rows = table.rows;
    // Undated rows go to the end, keeping their order among themselves.
    std::stable_partition(rows.begin(), rows.end(), [](const RatePeriod &row) { return !row.start.isNull(); });
    std::vector<std::size_t> places;
    // Only dated rows with a non-zero rate are sorted, within their own places; a dated zero-rate
    // row stays where it stands.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].start.isNull() && !rows[i].rate.isZero())
            places.push_back(i);
    std::vector<RatePeriod> periods;
    periods.reserve(places.size());
    for (std::size_t i : places)
        periods.push_back(rows[i]);
    std::stable_sort(periods.begin(), periods.end(),
                     [](const RatePeriod &a, const RatePeriod &b) { return a.start < b.start; });
    for (std::size_t k = 0; k < places.size(); ++k)
        rows[places[k]] = periods[k];
}

} // namespace moratix

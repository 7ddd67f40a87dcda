#pragma once

#include "core/common/date.h"
#include "core/common/decimal.h"

#include <functional>
#include <optional>
#include <vector>

namespace moratix {

// What one day of interest after the end date comes to, at a rate and on a capital.
struct DailyFigure {
    Decimal rate;   // annual rate in percent, as the statement's Taux column prints it
    Decimal amount; // the interest of one day, rounded as a stretch's interest is
};

// The interest that keeps running after the statement's end date: on the capital of its
// last stretch, at that stretch's rate, and from the first later day the rate is already
// known to change (a later row of the table, a majoration or an L211-18 step still to
// come), at the new rate.
struct DailyInterestAfter {
    Date endDate;
    Decimal capital;
    DailyFigure daily;
    Date changesOn;          // null when no change is known
    DailyFigure afterChange;
};

// `rateOn` gives the rate in force on a day after the end date, majoration and adjustments
// included; `changeDays` the days after the end date on which it may change. A year counts
// 365 days, leap or not, as for every stretch. None when the capital is nil or below.
std::optional<DailyInterestAfter> dailyInterestAfter(Date endDate, const Decimal &capital, const Decimal &rate,
                                                     int currency, const std::function<Decimal(Date)> &rateOn,
                                                     std::vector<Date> changeDays);

} // namespace moratix

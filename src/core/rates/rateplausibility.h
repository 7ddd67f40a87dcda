#pragma once

#include "core/common/date.h"
#include "core/common/decimal.h"

namespace moratix {

// What a rate coming from outside (a downloaded table, a central bank's series) may be
// before it replaces anything installed. Rates beyond these are no French or Belgian rate
// of any century: a misprint, a figure of another kind, or a file someone altered.
constexpr Decimal kLowestPlausibleRate(-10);
constexpr Decimal kHighestPlausibleRate(100);

inline bool isPlausibleRate(const Decimal &rate)
{
    return rate.isValid() && rate >= kLowestPlausibleRate && rate <= kHighestPlausibleRate;
}

// Rows start no earlier than 01/01/1900 and no later than one year after today: a decision
// is announced days ahead, never years.
inline Date earliestPlausibleRateDate() { return Date::fromYmd(1900, 1, 1); }
inline Date latestPlausibleRateDate(Date today) { return addYears(today, 1); }

} // namespace moratix

/*
 * Works out one day of interest after the end date, and one day at the first later rate that
 * differs. The change days are sorted, those on or before the end date are skipped, and changesOn
 * stays null when none brings a new rate.
 */
#include "dailyinterestafter.h"

#include "currencyrounding.h"

#include <algorithm>

namespace moratix {

std::optional<DailyInterestAfter> dailyInterestAfter(Date endDate, const Decimal &capital, const Decimal &rate,
                                                     int currency, const std::function<Decimal(Date)> &rateOn,
                                                     std::vector<Date> changeDays)
{
    if (endDate.isNull() || !(capital > 0))
        return std::nullopt;
    auto figure = [&](const Decimal &r) { return DailyFigure{r, stretchInterest(r, capital, 1, currency)}; };
    DailyInterestAfter after{endDate, capital, figure(rate), Date{}, {}};
    std::sort(changeDays.begin(), changeDays.end());
    for (const Date day : changeDays) {
        if (day <= endDate)
            continue;
        const Decimal next = rateOn(day);
        // A change day whose rate equals the current one, such as a later table row repeating it,
        // is passed over.
        if (next != rate) {
            after.changesOn = day;
            after.afterChange = figure(next);
            break;
        }
    }
    return after;
}

} // namespace moratix

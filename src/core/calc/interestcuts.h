#pragma once

#include "ratetable.h"
#include "resultline.h"

#include <vector>

namespace moratix {

// The cuts of the interest lines at the events that change the capital or the rate. Each
// takes the interest lines sorted by start date and cuts, at every date, the line that
// runs across it, however many dates fall inside one line.

// A payment or supplement after a line's first day, up to its last, ends it the day before
// and starts a new line on its date: the capital changes from the payment's own day. One
// dated on the line's first day does not cut it (it is listed before the line).
void cutAtPayments(std::vector<ResultLine> &interest, std::vector<Date> dates, const RateTable &table);

// A capitalisation inside a line ends it on the capitalisation date (that day's interest
// is capitalised) and starts a new line the day after.
void cutAtCapitalisations(std::vector<ResultLine> &interest, std::vector<Date> dates,
                          const RateTable &table);

// A majoration step on a day after a line's start and up to its end splits it in two: the
// first piece ends the day before the step, the second starts on it, so that a reader
// counting both ends of each printed stretch finds the days computed. Both keep the
// line's rate.
void cutAtMajorationSteps(std::vector<ResultLine> &interest, std::vector<Date> dates);

} // namespace moratix

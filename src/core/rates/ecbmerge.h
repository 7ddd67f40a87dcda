#pragma once

#include "ecbseries.h"

#include "core/calc/ratetable.h"

#include <vector>

namespace moratix {

// A day on which the installed table and the ECB's series give different rates.
struct RateDisagreement {
    Date date;
    Decimal tableRate;  // what the table has, and keeps
    Decimal seriesRate; // what the series says
};

// An installed table with the ECB's decisions taken in.
struct EcbMerge {
    RateTable table;                            // the installed rows, then the new ones
    std::vector<RateDecision> added;            // the new rows, in order
    std::vector<RateDisagreement> disagreements;
};

// Appends to `installed` the decisions of the series dated after its last row that change
// the rate in force: the series repeats, on the table's last day or a little before, what
// the table already says, and may repeat a rate day after day. The table's own rows are
// never changed nor removed: before 15/10/2008 the table holds the minimum bid rates of
// variable-rate tenders, which the fixed-rate series does not give, and a row the series
// contradicts on its own day stays as the table has it, the day noted in `disagreements`.
// A series that ends before the table's last row adds nothing.
EcbMerge mergeEcbDecisions(const RateTable &installed, const std::vector<RateDecision> &series);

} // namespace moratix

/*
 * Appends new ECB decisions to an installed table by comparing each decision with the table's last
 * row and with the rate in force.
 */
#include "ecbmerge.h"

#include <QHash>

namespace moratix {

EcbMerge mergeEcbDecisions(const RateTable &installed, const std::vector<RateDecision> &series)
{
    EcbMerge merge;
    merge.table = installed;
    if (installed.rows.empty()) // a refresh extends a history, it never starts one
        return merge;
    QHash<int, Decimal> tableRates;
    for (const RatePeriod &row : installed.rows)
        tableRates.insert(row.start.days, row.rate);
    const Date lastRow = installed.rows.back().start;
    Decimal inForce = installed.rows.back().rate;
    for (const RateDecision &decision : series) {
        // A decision on or before the last row is only compared with a table row starting that
        // same day; a day with no row is passed over.
        if (decision.date <= lastRow) {
            const auto row = tableRates.constFind(decision.date.days);
            if (row != tableRates.constEnd() && *row != decision.rate)
                merge.disagreements.push_back({decision.date, *row, decision.rate});
            continue;
        }
        // With 2,40 in force and a series of 2,40, 2,40, 2,15, only the 2,15 decision is added.
        if (decision.rate == inForce)
            continue;
        merge.table.rows.push_back({decision.date, decision.rate});
        merge.added.push_back(decision);
        inForce = decision.rate;
    }
    return merge;
}

} // namespace moratix

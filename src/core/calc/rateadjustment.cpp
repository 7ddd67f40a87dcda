#include "rateadjustment.h"

#include "core/common/amountentryrule.h"
#include "core/common/numbermasks.h"

#include <algorithm>

namespace moratix {

QString rateAdjustmentTextRefusal(const QString &text, const QString &fieldName)
{
    return AmountEntryRule::caseField(fieldName).check(text).refusal;
}

QString negativeAdjustedRateRefusal(const RateTable &table, const Decimal &plus, const Decimal &times, Date start,
                                    Date end)
{
    RateTable adjusted = table;
    adjustRates(adjusted, plus, times);
    // An empty row ends the table for the lookup: the rows after it are never used.
    std::size_t used = 0;
    while (used < adjusted.rows.size() && !adjusted.rows[used].start.isNull())
        ++used;
    for (std::size_t i = 0; i < used; ++i) {
        const RatePeriod &row = adjusted.rows[i];
        // A rate that was negative already is the table's, not the adjustment's doing.
        if (!(row.rate < Decimal()) || !(row.rate < table.rows[i].rate))
            continue;
        // The first row also stands for the days before it, the last for the days after.
        const Date from = i == 0 ? start : std::max(row.start, start);
        const Date until = i + 1 < used ? std::min(adjusted.rows[i + 1].start.plusDays(-1), end) : end;
        if (until < from)
            continue;
        return QStringLiteral("Avec « %1 » et « %2 », le taux du %3 au %4 devient négatif (%5 %) : "
                              "le calcul n'est pas possible.")
            .arg(kRatePlusName, kRateTimesName, formatDate(from), formatDate(until), formatRate(row.rate));
    }
    return QString();
}

} // namespace moratix

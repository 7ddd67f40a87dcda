#pragma once

#include "core/common/date.h"
#include "core/common/decimal.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace moratix {

// A change of a key rate: from `date` on, the rate is `rate` percent, as the ECB wrote it.
struct RateDecision {
    Date date;
    Decimal rate;

    friend bool operator==(const RateDecision &a, const RateDecision &b)
    {
        return a.date == b.date && a.rate == b.rate;
    }
};

// A response of the ECB's data service read whole, or the French reason it cannot be used.
struct EcbSeriesReading {
    std::vector<RateDecision> decisions; // ascending dates, each a change of rate
    QString refusal;                     // empty when the response could be read

    bool isUsable() const { return refusal.isEmpty(); }
};

// Reads the CSV body the ECB's data service answers for one series of flow FM (`series`,
// "D.U2.EUR.4F.KR.MRR_FR.LEV"). Columns are found by their name in the header line, never
// by place; a KEY column, when there is one, must name that series on every line. Each
// line must give a real day and a plausible rate (rateplausibility.h) on a later day than
// the line before. Of a run of lines with the same rate only the first is kept, so a
// series that repeats its rate every day still gives its changes alone. All or nothing:
// one line that cannot be used refuses the whole response, naming it (the header is line 1).
EcbSeriesReading readEcbSeries(const QByteArray &body, const QString &series, Date today);

} // namespace moratix

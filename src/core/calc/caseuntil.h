#pragma once

#include "casedata.h"

#include "core/common/date.h"

#include <QString>

namespace moratix {

// A case computed up to another day than its own end date: the debt as of today, or as of
// a hearing.
struct CaseUntil {
    CaseData data;
    std::vector<PaymentLine> paymentsLeftOut; // the lines dated after the day, in the case's order
    QString refusal;         // French; not empty when the day comes before the start date
};

// The case with `until` as its end date, earlier or later than its own. A line of the
// payments dated after that day is left out, a charge as much as a payment: the debt as
// of a day knows nothing yet of what comes later. A line of that very day stays, as a
// payment made on the end date counts in the statement. On the case's own end date the
// case is left as it is: the statement is the one the case gives alone, which counts
// the lines dated after its end.
CaseUntil caseUntil(const CaseData &caseData, Date until);

} // namespace moratix

#include "fieldsinuse.h"

namespace moratix {

CaseData caseFieldsInUse(const CaseData &caseData)
{
    CaseData c = caseData;
    const bool france = c.countryIndex == 0;
    const bool legalRate = france && c.rateChoice < RateChoiceEcb;
    const bool belgium = c.countryIndex == 1;
    // The L211-18 steps run from the decision or its notification, whatever the table.
    const bool l211Dates = c.l211 && !belgium;
    if (!legalRate && !belgium && !l211Dates)
        c.judgmentDate.clear();
    if (!legalRate && !l211Dates)
        c.applicationDate.clear();
    if (!legalRate || c.l211) {
        c.majorationRate.clear();
        c.majorationDate.clear();
    }
    return c;
}

} // namespace moratix

#include "fieldsinuse.h"

namespace moratix {

CaseData caseFieldsInUse(const CaseData &caseData)
{
    CaseData c = caseData;
    const bool france = c.countryIndex == 0;
    const bool legalRate = france && c.rateChoice < RateChoiceEcb;
    const bool belgium = c.countryIndex == 1;
    if (!legalRate && !belgium)
        c.judgmentDate.clear();
    if (!legalRate)
        c.applicationDate.clear();
    if (!legalRate || c.l211) {
        c.majorationRate.clear();
        c.majorationDate.clear();
    }
    return c;
}

} // namespace moratix

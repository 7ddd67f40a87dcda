#include "fieldsinuse.h"

namespace moratix {

CaseData caseFieldsInUse(const CaseData &caseData)
{
    CaseData c = caseData;
    const CaseFieldSet fields = c.tableKind.facts().fields;
    const bool legalRate = fields == CaseFieldSet::LegalRate;
    const bool judgmentDate = legalRate || fields == CaseFieldSet::JudgmentDate;
    // The L211-18 steps run from the decision or its notification, whatever the table that
    // offers the option.
    const bool l211Dates = c.l211 && fields != CaseFieldSet::JudgmentDate;
    if (!judgmentDate && !l211Dates)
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

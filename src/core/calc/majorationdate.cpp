#include "majorationdate.h"

#include "casedata.h"

#include "core/common/date.h"
#include "core/common/numberparse.h"

namespace moratix {

QString majorationDateAfter(const QString &decisionText)
{
    const std::optional<Date> decision = parseDate(decisionText);
    if (!decision)
        return QString();
    const Date start = addMonths(*decision, 2).plusDays(1);
    // Two months after a decision at the very end of the calendar there is no day left.
    return start.year() <= 9999 ? formatDate(start) : QString();
}

bool hasMajorationRate(const CaseData &c)
{
    return !leadingDecimalFrench(c.majorationRate).isZero();
}

bool fillDefaultMajorationDate(CaseData &c)
{
    if (!c.majorationDate.isEmpty() || !hasMajorationRate(c))
        return false;
    const QString &decision = parseDate(c.applicationDate) ? c.applicationDate : c.judgmentDate;
    c.majorationDate = majorationDateAfter(decision);
    return !c.majorationDate.isEmpty();
}

} // namespace moratix

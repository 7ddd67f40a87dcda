/*
 * Decides whether a run's rate notes need a message box: the case name, start and end dates, table
 * title and notes are compared with the last set said, then remembered.
 */
#include "ratenotessaid.h"

#include "core/calc/calculationrun.h"
#include "core/calc/casedata.h"

namespace moratix {

bool RateNotesSaid::sayNow(const CaseData &caseData, const RunOutcome &outcome)
{
    if (outcome.rateNotes.isEmpty())
        return false;
    QStringList occasion{caseData.name, formatDate(outcome.input.startDate), formatDate(outcome.input.endDate),
                         outcome.rateTableTitle};
    occasion << outcome.rateNotes;
    if (occasion == last_)
        return false;
    last_ = occasion;
    return true;
}

} // namespace moratix

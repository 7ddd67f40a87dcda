#pragma once

#include "casedata.h"

namespace moratix {

// The case as its rate table reads it. The window hides the fields a table does not use
// and keeps their texts for when the user comes back to a table that does; a statement
// must not be changed by a text the window does not show. The judgment date belongs to
// the French legal rate and Belgium; the application date and the majoration to the French
// legal rate, the majoration only without the L211-18 option.
CaseData caseFieldsInUse(const CaseData &caseData);

} // namespace moratix

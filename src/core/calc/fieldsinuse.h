#pragma once

#include "casedata.h"

namespace moratix {

// The case as its rate table reads it. The window hides the fields a table does not use
// and keeps their texts for when the user comes back to a table that does; a statement
// must not be changed by a text the window does not show. The fields are those of the
// table's CaseFieldSet; with the L211-18 option, where offered, the judgment and
// application dates and never the majoration.
CaseData caseFieldsInUse(const CaseData &caseData);

} // namespace moratix

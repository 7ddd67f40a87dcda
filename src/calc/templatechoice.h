#pragma once

#include "statementlayout.h"

namespace moratix {

// The statement's layout, by country, rate choice, L211-18 option and letterhead.
StatementLayout chooseReportTemplate(int countryIndex, int rateChoice, bool l211, bool letterhead);

} // namespace moratix

#pragma once

#include "statementlayout.h"

namespace moratix {

class RateTableKind;

// The statement's layout, by the table's kind, the L211-18 option and the letterhead
// (RateTableFacts::statementLayout).
StatementLayout chooseReportTemplate(const RateTableKind &kind, bool l211, bool letterhead);

} // namespace moratix

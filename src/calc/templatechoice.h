#pragma once

#include <QString>

namespace moratix {

class RateTableKind;

// The report template of a statement, by the table's kind, the L211-18 option and the
// letterhead: "Moratix" ... "Moratix4" with the letterhead, "MoratixSansEntete" ...
// "MoratixSansEntete4" without (RateTableFacts::statementLayout).
QString chooseReportTemplate(const RateTableKind &kind, bool l211, bool letterhead);

} // namespace moratix

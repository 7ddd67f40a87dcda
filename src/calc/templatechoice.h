#pragma once

#include <QString>

namespace moratix {

// The report template of a statement, by country, rate choice, L211-18 option and
// letterhead: "Moratix" ... "Moratix4" with the letterhead, "MoratixSansEntete" ...
// "MoratixSansEntete4" without.
QString chooseReportTemplate(int countryIndex, int rateChoice, bool l211, bool letterhead);

} // namespace moratix

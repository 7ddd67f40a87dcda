#pragma once

#include "core/calc/casedata.h"
#include "core/rates/ratecatalogue.h"

#include <QByteArray>
#include <vector>

namespace moratix {

// A case as the JSON object readCaseJson reads back into the same case: keys in the order
// of the window's fields, the empty fields left out, amounts and rates as French texts of
// the figures a calculation reads from them ("10 000,00" as "10000"), payments with a
// positive amount and, for a charge, "kind": "charge". Lines the case file writer leaves
// out (no date, or an amount of 0) are left out too. `ownTables` name an own table by its
// file.
QByteArray caseAsJson(const CaseData &caseData, const std::vector<RateCatalogueEntry> &ownTables);

} // namespace moratix

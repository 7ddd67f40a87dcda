#pragma once

#include "core/calc/ratetablekind.h"
#include "core/rates/ratecatalogue.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace moratix {

// The names other programs give a case's table: a fixed kind's JSON name ("professionnels",
// "particuliers", "bce", "bdf", "belgique"), or the file of one of the firm's own tables
// ("Taux2Suisse.txt"). A case stores only the index of an own table; its file name is asked
// for all the same, so that a table removed and another put under the same index is not
// taken for it. `ownTables` are the tables of the data folder and the shipped ones.
std::optional<RateTableKind> rateTableFromName(const QString &name, const std::vector<RateCatalogueEntry> &ownTables);

// The name of the table a case names; "Taux<n>.txt" for an own table none of `ownTables`
// has, which no reader takes back, as no calculation could use it either.
QString rateTableName(const RateTableKind &kind, const std::vector<RateCatalogueEntry> &ownTables);

// The names known whatever the data folder, for messages and help: "professionnels",
// "particuliers", "bce", "bdf", "belgique".
QStringList fixedRateTableNames();

} // namespace moratix

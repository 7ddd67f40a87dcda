#pragma once

#include <QString>

namespace moratix {

struct DataFolders;
class RateTableKind;

// The file of the France entry of the list of tables: a copy of the variant in use.
inline const QString kFranceTableFileName = QStringLiteral("Taux0France.txt");

// The file of the table a case names: a variant's own file for France, else the file of the
// table's entry of the list, "Taux" + its index + its name + ".txt" ("Taux1Belgique.txt",
// the user's "Taux2Suisse.txt"). Looked up in the data folder, then among the shipped
// files. Empty when no such table exists.
QString caseRateTablePath(const DataFolders &folders, const RateTableKind &kind);

} // namespace moratix

#pragma once

#include <QString>

namespace moratix {

struct DataFolders;

// The shipped tables of the French variants, by rate choice (1 professionals,
// 2 individuals, 3 ECB, 4 Banque de France); empty for any other choice.
QString frenchVariantFileName(int rateChoice);

inline const QString kFranceTableFileName = QStringLiteral("Taux0France.txt");
inline const QString kBelgiumTableFileName = QStringLiteral("Taux1Belgique.txt");
inline const QString kBanqueDeFranceFileName = QStringLiteral("FranceBdF.txt");

// The file of the table a case names: the variant's file for France, "Taux1Belgique.txt",
// or the user's table n, stored as "Taux" + n + its name + ".txt". Looked up in the data
// folder, then among the shipped files. Empty when no such table exists.
QString caseRateTablePath(const DataFolders &folders, int countryIndex, int rateChoice);

} // namespace moratix

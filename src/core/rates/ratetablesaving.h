#pragma once

#include <QString>

namespace moratix {

class RateTableKind;
class SettingsStore;

inline const QString kRateTableModifiedQuestion =
    QStringLiteral("Vous avez modifié la table des taux. Voulez-vous l'enregistrer ?");
// %1: the data folder.
inline const QString kRateTableNotSaved = QStringLiteral("La table des taux n'a pas pu être enregistrée dans %1.");
// %1: the data folder.
inline const QString kRateTableNotLoaded =
    QStringLiteral("La table des taux choisie n'a pas pu être copiée dans %1 : elle n'est pas chargée.");

// Whether the working file holds other periods than the table file it was copied from, the
// table of kind `kind`. Never for a table computed on as chosen (WorkingFileRule::AsChosen,
// the ECB), whose edits no calculation uses; never for the maker's tables while MajTaux is
// "1", since the next start-up replaces those anyway. A working file that cannot be read
// counts as unmodified, so nothing is offered for saving.
bool isRateTableModified(const QString &workingFile, const QString &chosenTableFile, const RateTableKind &kind,
                         const SettingsStore &settings);

// Copies the working file "Taux.txt" of the data folder over the chosen table file and,
// for a variant of the France entry, over the variant's own file. Each copy replaces its
// file whole or not at all. False when any copy failed; the others are still made.
bool saveModifiedRateTable(const QString &dataFolder, const QString &chosenTableFileName, const RateTableKind &kind);

} // namespace moratix

#pragma once

#include <QString>

namespace moratix {

class SettingsStore;

inline const QString kRateTableModifiedQuestion =
    QStringLiteral("Vous avez modifié la table des taux. Voulez-vous l'enregistrer ?");
// %1: the data folder.
inline const QString kRateTableNotSaved = QStringLiteral("La table des taux n'a pas pu être enregistrée dans %1.");
// %1: the data folder.
inline const QString kRateTableNotLoaded =
    QStringLiteral("La table des taux choisie n'a pas pu être copiée dans %1 : elle n'est pas chargée.");

// Whether the working file differs, line by line as texts, from the table file it was
// copied from. Never for the ECB variant (rate choice 3), whose working file is rebuilt by
// the semester schedule; never for France and Belgique (country index below 2) while
// MajTaux is "1", since the next start-up replaces those tables anyway. A working file that
// cannot be read counts as unmodified, so nothing is offered for saving.
bool isRateTableModified(const QString &workingFile, const QString &chosenTableFile, int rateChoice,
                         int countryIndex, const SettingsStore &settings);

// Copies the working file "Taux.txt" of the data folder over the chosen table file and,
// for France (country index 0), over the file of the French variant `choice` (1 to 4;
// none for any other choice). Each copy replaces its file whole or not at all. False when
// any copy failed; the others are still made.
bool saveModifiedRateTable(const QString &dataFolder, const QString &chosenTableFileName,
                           int countryIndex, int choice);

} // namespace moratix

#pragma once

#include "ratetable.h"
#include "ratetablereading.h"

#include <QString>
#include <optional>

namespace moratix {

class Prompts;

// The working table every calculation uses, read from the working file "Taux.txt", and the
// backup copy the semester schedule keeps of the full table.
struct WorkingRateTables {
    RateTable working;
    RateTable backup;
};

inline const QString kWorkingRateFileName = QStringLiteral("Taux.txt");
inline const QString kRateFileNotFound = QStringLiteral("Fichier Taux.txt non trouvé");

// Empties both tables and reads the working file into the working table. When the file
// cannot be opened the user is told "Fichier Taux.txt non trouvé", the tables stay empty
// and the result is false; the caller goes on. A line that gives no period (see
// readRateTable) is said with its number and the result is false too, the table holding
// what parseRateTable makes of the lines.
bool loadWorkingRateTable(WorkingRateTables &tables, const QString &workingFile, Prompts &prompts);

// loadWorkingRateTable, then the working table sorted (sortRateTable): how the grid and
// every calculation read a table, so that a file whose lines are out of order gives one
// statement whichever program reads it.
bool loadSortedWorkingRateTable(WorkingRateTables &tables, const QString &workingFile, Prompts &prompts);

// A table file read strictly and sorted as loadSortedWorkingRateTable sorts it, with the
// lines it could not read and the record of rate checks of its folder, without a word to
// the user: none when it cannot be opened.
std::optional<RateTableReading> readSortedRateTable(const QString &file);

// Drops repeated rows from the working table and writes it over the working file.
bool saveWorkingRateTable(WorkingRateTables &tables, const QString &workingFile);

} // namespace moratix

#pragma once

#include "resulttables.h"

#include <QString>
#include <optional>

namespace moratix {

class Prompts;

inline const QString kResultDatabaseFileName = QStringLiteral("Base.db");
inline const QString kResultDatabaseBackupName = QStringLiteral("Base2.db");
inline const QString kResultDatabaseCompactName = QStringLiteral("SaveBase.db");
inline const QString kDatabaseIncident =
    QStringLiteral("Un incident s'est produit. Veuillez procéder à une mise à jour du logiciel.");

// The result database: an SQLite file with the tables GLOBAL (one summary row) and DETAIL
// (one row per statement line), the only thing the reports and the spreadsheet read.
// Every function opens the file for one operation and closes it again; the file and its
// tables are created when missing. Failures give false and a French sentence in `error`.

// Replaces the previous result by this one: both tables emptied and refilled in one
// transaction, so that a failure leaves the previous result whole.
bool writeResultDatabase(const QString &path, const ResultTables &tables, QString *error = nullptr);

// Empties both tables (at shut-down no case data stays behind).
bool clearResultDatabase(const QString &path, QString *error = nullptr);

// What the last run left. No value when the file cannot be read as a result database or
// holds no result (after a clearing).
std::optional<ResultTables> readResultDatabase(const QString &path, QString *error = nullptr);

// The start-up upkeep in the data folder: the file made when missing (or put aside as
// "Base.db.corrompu" and made anew when it is no result database), a backup copy, a
// compaction into a new file put in place of the old one, the backup restored when the
// file went missing. False, after the message kDatabaseIncident, when even the backup copy
// cannot be made: the program then ends.
bool maintainResultDatabase(const QString &dataFolder, Prompts &prompts);

} // namespace moratix

#pragma once

#include <QString>

namespace moratix {

// The user's data folder (rate tables, working files, result database, identity) and the
// read-only folder of files shipped with the program, from which missing data files are
// taken.
struct DataFolders {
    QString data;
    QString shipped;

    // The data folder's copy of a file when it has one, else the shipped copy, else the
    // data folder's path (which does not exist).
    QString locate(const QString &fileName) const;
    QString dataFile(const QString &fileName) const;
    // The data folder's "temp" folder, where downloads land before they are checked.
    QString tempFolder() const;
};

// Creates the data folder and its "temp" folder, and copies into it every shipped file it
// does not have yet; the user's own files are never overwritten.
void installShippedFiles(const DataFolders &folders);

// The data folder the user named in the environment: MORATIX_DATA_DIR, empty when unset.
QString dataFolderFromEnvironment();

// MORATIX_DATA_DIR when set, else ~/Moratix_Donnees (c:\Moratix_Donnees on Windows).
QString defaultDataFolder();

// The shipped files beside the program: <bin>/../share/moratix. Requires a
// QCoreApplication.
QString defaultShippedFolder();

} // namespace moratix

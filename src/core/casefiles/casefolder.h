#pragma once

#include "core/calc/casedata.h"

#include <QString>
#include <vector>

namespace moratix {

class SettingsStore;

// One case of the cases folder: its file and the case name it holds.
struct CaseEntry {
    QString fileName;
    QString caseName;
};

// Where the cases go, and the folder of the settings when it could not be used.
struct CasesFolderChoice {
    QString folder;
    QString unreachable; // empty when the settings' folder is used, or when none is set
};

// The cases folder of the settings, or the data folder's "Dossiers" (created) when the
// setting is empty or names a folder that cannot be used. The setting is never written: a
// folder out of reach for a while (a network share, a removable disk) stays the user's
// choice for the next run.
CasesFolderChoice usableCasesFolder(const SettingsStore &settings, const QString &dataFolder);

// What the user is told when the settings' folder could not be used.
QString unreachableCasesFolderMessage(const CasesFolderChoice &choice);

// The cases of a folder, sorted by name for the list (letter case aside). The working
// copies (kWorkingCopyName, kEarlierWorkingCopyName) and cases without a name are left
// out. There is no limit to their number.
std::vector<CaseEntry> listCases(const QString &folder);

// The working copy a run that did not end normally left in the cases folder, this
// version's first, else an earlier version's; empty when there is none.
QString leftoverWorkingCopy(const QString &casesFolder);

// True when the case as the window holds it differs from the file it was saved to (lines
// compared with blanks trimmed), or when that file cannot be read.
bool isCaseModified(const QString &casesFolder, const QString &fileName, const CaseData &window);

// The file a new case is saved to: its stored name, or, when that file already holds
// another case, the same name with "_2", "_3"... so that no other case is overwritten.
QString freeCaseFileName(const QString &casesFolder, const QString &caseName);

} // namespace moratix

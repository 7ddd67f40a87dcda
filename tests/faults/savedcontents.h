#pragma once

#include "core/calc/casedata.h"
#include "core/calc/workingratetable.h"
#include "core/statement/identityfile.h"

#include <QString>
#include <QStringList>

namespace moratix::test {

// Two contents of each file, the second one longer.
CaseData caseContent(int which);
WorkingRateTables rateContent(int which);
IdentityFileContent identityContent(int which);

// The files a crash or a full disk must never damage, each saved the way the program saves
// it, with two contents of different lengths to tell apart.
enum class SavedKind {
    Case,      // a case file and the working copy, in a cases folder
    RateTable, // the working file "Taux.txt", then its copy over the French table and variant
    Identity,  // "identite.txt"
};

// The files of a kind, relative to its folder.
QStringList filesSavedBy(SavedKind kind);

// Saves content `which` (0 or 1) of the kind into `folder`, every file in turn, with the
// program's own functions. False when any save reported a failure.
bool saveContent(SavedKind kind, const QString &folder, int which);

// "case", "rates", "identity": the names the save worker takes on its command line.
QString kindName(SavedKind kind);
bool kindFromName(const QString &name, SavedKind &kind);

} // namespace moratix::test

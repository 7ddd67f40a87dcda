#pragma once

#include "calc/casedata.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace moratix {

struct CaseReadResult {
    CaseData data;
    // One French sentence per field or payment line that could not be read and was left
    // at its reset value.
    QStringList warnings;
};

// Reads the lines of a case file of any layout (upgrading them in memory first).
CaseReadResult parseCaseLines(const QStringList &lines);

// Reads a case file. With `upgradeOnDisk`, a file of an older layout is first rewritten in
// the current layout, atomically. No value when the file cannot be opened.
std::optional<CaseReadResult> ReadCaseFile(const QString &path, bool upgradeOnDisk);

} // namespace moratix

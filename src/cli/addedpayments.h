#pragma once

#include "core/calc/casedata.h"

#include <QString>

namespace moratix::cli {

// Adds the payments of the file at `path` to the case as the window's "Importer des
// versements…" adds them after its last filled line: read and bounded by the case's own
// dates the same way, then sorted among the others. The French reason, naming the file and
// each refused line, when the file or a line of it cannot be taken: the case is then left
// as it was.
QString addPaymentsFile(CaseData &caseData, const QString &path);

} // namespace moratix::cli

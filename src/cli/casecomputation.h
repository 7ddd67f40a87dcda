#pragma once

#include "calculator.h"
#include "clioptions.h"
#include "statementformats.h"

#include "core/calc/casedata.h"
#include "core/rates/ratecatalogue.h"

#include <QString>
#include <QStringList>

namespace moratix::cli {

class RunEnvironment;

// A case read from its file, or why it could not be.
struct LoadedCase {
    std::optional<CaseData> data;
    QStringList warnings; // the fields the case file reader could not read
    QString failure;      // French, when there is no case
};

// A case file (only a regular one: a device or a pipe could be read for ever) or a case
// written as JSON ("-": standard input), whose own tables are those of the run.
LoadedCase loadCase(const CaseSource &source, const std::vector<RateCatalogueEntry> &ownTables);

struct CaseOutcome {
    int status = ExitDone;
    Statement statement;  // when status is ExitDone
    QStringList messages; // for standard error, in the order the run said them, the rate notes aside
    QStringList rateNotes; // said after the documents are written, as they do not stop the run
    QStringList warnings; // said but not fatal: the reader's faults and the rate notes
    QString failure;      // why there is no statement
};

// Computes a case as the window would after loading it, with the run's shared tables and
// settings: the same figures whether the case is alone or one of thousands. With --until
// the case is computed up to that day (caseUntil).
CaseOutcome computeCase(RunEnvironment &environment, const LoadedCase &loaded, const CliOptions &options);

} // namespace moratix::cli

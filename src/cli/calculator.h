#pragma once

#include "clioptions.h"

#include <QByteArray>
#include <QStringList>

namespace moratix::cli {

enum ExitStatus { ExitDone = 0, ExitUsage = 2, ExitUnreadable = 3, ExitNotCalculable = 4, ExitOutputFailed = 5 };

struct CalculatorResult {
    int status = ExitDone;
    QByteArray output;   // the statement, for standard output
    QStringList errors;  // French messages, for standard error
};

// Computes a case file exactly as the window would after loading it, and writes the
// documents asked for (--db, --pdf, --xlsx; --pdf needs a QGuiApplication). Never changes
// the data folder, the working files or the settings. `shippedDir` holds the program's own
// copies of the data files, used where the data folder has none. A data folder the user
// named (--data-dir, else MORATIX_DATA_DIR) that cannot be read stops the run with
// ExitUnreadable; the default one may be missing.
//
// Several cases, or a folder of them, are each computed as if alone; the statements follow
// each other headed by their file, or with --summary make one line each. A case that
// cannot be read or computed does not stop the others: the run ends with ExitNotCalculable.
// With --to-json the case file is printed as JSON (casejsonwriter.h), not computed.
CalculatorResult runCalculator(const CliOptions &options, const QString &shippedDir);

} // namespace moratix::cli

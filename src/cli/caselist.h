#pragma once

#include "clioptions.h"

#include <vector>

namespace moratix::cli {

// The cases a run computes, in order.
struct CaseList {
    std::vector<CaseSource> cases;
    // More than one case named, or a folder (even of one case): each output then names
    // its file, so that a script reads the same form whatever the folder holds.
    bool several = false;
};

// The cases the command line names, a folder standing for its case files (*.dos) sorted
// by name, less the working copies the window keeps there (kWorkingCopyName and the
// earlier versions' kEarlierWorkingCopyName), which are no one's case. A path that is
// neither a folder nor a readable file stays in the list, to be said unreadable in its turn,
// and so does a folder that cannot be listed: each gets its line, never silence.
CaseList listCaseSources(const std::vector<CaseSource> &named);

} // namespace moratix::cli

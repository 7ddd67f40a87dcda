#pragma once

#include "resultrows.h"

#include <vector>

namespace moratix {

// What the result database holds between two runs: the summary row and the statement.
struct ResultTables {
    GlobalRow global;
    std::vector<DetailRow> detail;
};

} // namespace moratix

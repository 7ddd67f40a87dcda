#pragma once

#include "core/calc/statementlayout.h"

#include <QString>

namespace moratix {

// The title a statement of this layout prints over its case block.
QString statementTitle(const StatementLayout &layout);

} // namespace moratix

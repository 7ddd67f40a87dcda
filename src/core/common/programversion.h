#pragma once

#include <QString>

namespace moratix {

// The program's version, "0.1.0": the project's, compiled into the core so that the window
// and moratix-calc name the same one (a statement names it for the tables it came with).
QString programVersion();

} // namespace moratix

#pragma once

#include <QString>

namespace moratix {

// The main window's caption, and the title of every message the program shows, so that
// the user knows which program speaks.
inline QString applicationTitle() { return QStringLiteral("Calcul des Moratix"); }

} // namespace moratix

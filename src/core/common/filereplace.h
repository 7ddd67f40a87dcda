#pragma once

#include <QString>

namespace moratix {

// Puts `source` in the place of `target` in one step, so that there is never a moment
// without a whole file under the target's name, and an existing target is replaced. Both
// must be in the same folder (or at least on the same volume).
bool replaceFileWith(const QString &source, const QString &target);

} // namespace moratix

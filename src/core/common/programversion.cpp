/*
 * Gives the version text the build defines as MORATIX_VERSION.
 */
#include "programversion.h"

namespace moratix {

QString programVersion() { return QStringLiteral(MORATIX_VERSION); }

} // namespace moratix

#pragma once

#include <QDateTime>
#include <QString>

namespace moratix {

// The start-up question over a working copy left by a run that did not end normally. It
// names the case and when it was last typed: after a crash days ago the user must know
// which case, and how old, comes back before saying yes.
QString recoverQuestion(const QString &caseName, const QDateTime &lastTyped);

} // namespace moratix

#pragma once

#include <QString>

namespace moratix {

// A text read from outside (a damaged file, another program's JSON), made fit to be quoted in
// a message: cut after 40 characters with "…", since it may be of any length, and with its
// control characters shown as "?", which a terminal or a dialog would otherwise obey.
QString textExcerpt(const QString &text);

} // namespace moratix

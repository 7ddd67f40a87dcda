#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace moratix {

class Prompts;

// Opens a web page or a file with the program the desktop has for it; false when none
// could. Taken as a value so that a test can stand for a machine with no browser.
using UrlOpener = std::function<bool(const QUrl &)>;

// Opens `url`, or says in French why nothing opened, with the address or the file, so the
// user can open it by hand: a link that does nothing at all reads as a broken program.
void openOrExplain(const UrlOpener &open, const QUrl &url, Prompts &prompts);

} // namespace moratix

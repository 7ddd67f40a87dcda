#pragma once

#include <QDesktopServices>
#include <QUrl>
#include <functional>

namespace moratix {

// Opens a web page with the system's default program. The dialogs take it as a value so
// that a test can watch what would be opened instead of starting a browser.
using UrlOpener = std::function<bool(const QUrl &)>;

inline UrlOpener desktopUrlOpener()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

} // namespace moratix

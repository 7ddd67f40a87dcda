#pragma once

#include "core/common/linkopening.h"

#include <QDesktopServices>
#include <QUrl>

namespace moratix {

// The system's default program for a web page or a file. The dialogs take an UrlOpener as
// a value so that a test can watch what would be opened instead of starting a browser.
inline UrlOpener desktopUrlOpener()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

} // namespace moratix

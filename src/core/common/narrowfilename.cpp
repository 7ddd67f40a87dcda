#include "narrowfilename.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>

#include <vector>
#endif

namespace moratix {

#ifdef Q_OS_WIN
namespace {

// The wide name in the ANSI code page, or empty when a character would be replaced by a
// look-alike or a question mark, which would name another file or none.
QByteArray inAnsiCodePage(const std::wstring &wide)
{
    if (GetACP() == CP_UTF8) // the "UTF-8 for worldwide language support" option
        return QString::fromStdWString(wide).toUtf8();
    BOOL replaced = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0, nullptr,
                                         &replaced);
    if (size <= 1 || replaced)
        return {};
    QByteArray bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, bytes.data(), size, nullptr, &replaced);
    if (replaced)
        return {};
    bytes.chop(1); // the terminating zero
    return bytes;
}

std::wstring shortName(const std::wstring &wide)
{
    const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    std::vector<wchar_t> buffer(size);
    const DWORD written = GetShortPathNameW(wide.c_str(), buffer.data(), size);
    if (written == 0 || written >= size)
        return {};
    return std::wstring(buffer.data(), written);
}

} // namespace
#endif

QByteArray narrowFileName(const QString &path)
{
#ifdef Q_OS_WIN
    const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
    QByteArray bytes = inAnsiCodePage(wide);
    if (bytes.isEmpty()) {
        const std::wstring shortened = shortName(wide);
        if (!shortened.empty())
            bytes = inAnsiCodePage(shortened);
    }
    return bytes;
#else
    return QFile::encodeName(path);
#endif
}

} // namespace moratix

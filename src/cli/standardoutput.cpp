/*
 * Writes UTF-8 text to a standard stream so it reads right on each platform. On Windows, a console
 * gets the text as UTF-16 through WriteConsoleW, whatever its code page. A pipe or file there gets
 * the bytes in binary mode with CRLF line ends. Elsewhere the bytes are written as they are.
 */
#include "standardoutput.h"

#include <QString>

#include <algorithm>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace moratix::cli {

// A line feed already preceded by a carriage return is left alone, so "a\nb\r\n" becomes
// "a\r\nb\r\n". The reserve counts one extra byte per line feed, which is the most that can be
// added.
QByteArray withCrLfLineEnds(const QByteArray &utf8)
{
    QByteArray out;
    out.reserve(utf8.size() + utf8.count('\n'));
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (c == '\n' && (i == 0 || utf8.at(i - 1) != '\r'))
            out += '\r';
        out += c;
    }
    return out;
}

#ifdef Q_OS_WIN
namespace {

bool writeToConsole(HANDLE console, const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(withCrLfLineEnds(utf8));
    // On Windows wchar_t is 16 bits, so QString's UTF-16 is passed to WriteConsoleW as it is.
    const auto *chars = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        // Old consoles refuse a single write much larger than this.
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(left, 8192));
        DWORD written = 0;
        // Zero characters written is taken as failure, else the loop would never end.
        // writeStandardOutput then falls back to writing bytes.
        if (!WriteConsoleW(console, chars, chunk, &written, nullptr) || written == 0)
            return false;
        chars += written;
        left -= written;
    }
    return true;
}

} // namespace
#endif

void writeStandardOutput(FILE *stream, const QByteArray &utf8)
{
#ifdef Q_OS_WIN
    std::fflush(stream);
    const int fd = _fileno(stream);
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) && writeToConsole(handle, utf8))
        return;
    // Binary mode stops the C runtime from turning each "\n" into "\r\n" again, so lines end with
    // exactly one CRLF.
    _setmode(fd, _O_BINARY);
    const QByteArray bytes = withCrLfLineEnds(utf8);
#else
    const QByteArray &bytes = utf8;
#endif
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace moratix::cli

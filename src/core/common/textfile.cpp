#include "textfile.h"

#include "cp1252.h"
#include "filereplace.h"
#include "interruptedsaves.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace moratix {

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == QLatin1Char('\n')) {
            qsizetype end = i;
            if (end > start && text[end - 1] == QLatin1Char('\r'))
                --end;
            lines.append(text.mid(start, end - start));
            start = i + 1;
        }
    }
    if (start < n) {
        QString last = text.mid(start);
        if (last.endsWith(QLatin1Char('\r')))
            last.chop(1);
        lines.append(last);
    }
    return lines;
}

std::optional<QStringList> readTextLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return splitTextLines(decodeCp1252(file.readAll()));
}

// A file that begins with a byte-order mark says its own encoding: what a Windows editor
// saves as "Unicode" (UTF-16) or "UTF-8". Read as Windows-1252, a UTF-16 rate table was a
// column of unreadable characters and every case computed at 0 %.
std::optional<QString> decodeByteOrderMarked(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") && bytes.size() % 2 == 0)
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    if (bytes.startsWith("\xFE\xFF") && bytes.size() % 2 == 0) {
        QByteArray swapped = bytes.mid(2);
        for (qsizetype i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(swapped.constData()), swapped.size() / 2);
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return std::nullopt;
}

std::optional<QStringList> readEditedTextLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const std::optional<QString> marked = decodeByteOrderMarked(bytes);
    QString text = marked ? *marked : decodeCp1252(bytes);
    // CR alone ends a line as the old Mac editors wrote it; CR LF stays one line end.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return splitTextLines(text);
}

namespace {

// The temporary is named by interruptedSaveTemplate(), which no file of the user's can
// match, so that the start-up clean-up removes ours and only ours.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    const QFileInfo existing(path);
    // A link is followed and the file it leads to replaced, not the link itself.
    const QString target = existing.isSymLink() ? existing.symLinkTarget() : path;
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !targetInfo.isWritable())
        return false;
    QString written;
    {
        QTemporaryFile file(interruptedSaveTemplate(target));
        if (!file.open())
            return false;
        // Every write is flushed and checked here: a write left in the buffer would meet a
        // full disk only at close, whose failure no one hears, and the truncated temporary
        // would replace the old file as if the save had passed.
        if (file.write(bytes) != bytes.size() || !file.flush())
            return false;
#ifdef Q_OS_LINUX
        // A network share may take the writes and refuse the file only when it is synced (no
        // room or no quota left on the server).
        if (::fdatasync(file.handle()) != 0)
            return false;
#endif
        // The temporary is made private; the file keeps what the user allowed on it before.
        file.setPermissions(targetInfo.exists() ? targetInfo.permissions()
                                                : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                      | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
        // QTemporaryFile::close() keeps its handle open, and Windows moves no open file: the
        // handle is let go with the object, which must then leave the file in place.
        file.setAutoRemove(false);
        written = file.fileName();
    }
    if (replaceFileWith(written, target))
        return true;
    QFile::remove(written);
    return false;
}

} // namespace

bool writeTextLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encodeCp1252(line);
        bytes += "\r\n";
    }
    return writeBytes(path, bytes);
}

bool copyFileOver(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    return writeBytes(to, source.readAll());
}

} // namespace moratix

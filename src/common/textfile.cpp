#include "textfile.h"

#include "cp1252.h"

#include <QFile>
#include <QSaveFile>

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

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that the write itself meets a full disk. A small file would otherwise
    // stay in the device's buffer until commit(), whose flush failure QSaveFile does not
    // heed: the truncated temporary would replace the old file and the save pass for done.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
#ifdef Q_OS_LINUX
    // A network share may take the writes and refuse the file only when it is synced (no
    // room or no quota left on the server). commit() syncs too, but goes on whatever the
    // answer, and would put the refused file in place of the old one.
    if (::fdatasync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
#endif
    return file.commit();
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

/*
 * Helpers shared by the fuzz entries: scratch paths in one temporary folder for the whole process,
 * plus raw file writes and reads.
 */
#include "fuzzscratch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace moratix::fuzz {

QByteArray inputBytes(const uint8_t *data, std::size_t size)
{
    // fromRawData does not copy, so the array is valid only while the caller's buffer lives.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

QString scratchPath(const QString &name)
{
    // The folder is made on the first call and kept until the process exits.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/moratix-fuzz-XXXXXX"));
    return folder.filePath(name);
}

bool writeRawFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // The write counts as a success only when every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readRawFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, just like an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace moratix::fuzz

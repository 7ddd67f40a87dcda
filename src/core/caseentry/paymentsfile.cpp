/*
 * Reads a payments file into the same result a paste gives. readPaymentsFile refuses, in order, a
 * missing path, something that is not a regular file, an open or read error, an oversized file and
 * a blank text, each through failed() with only `failure` set. Otherwise the bytes are decoded by
 * decodeExportedText and parsed by readPastedPayments with the File origin.
 * PaymentsFileReading::refusal then reports either that failure or the line refusals under the
 * file's name.
 */
#include "paymentsfile.h"

#include "core/common/cp1252.h"
#include "core/common/filetargets.h"
#include "core/common/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace moratix {

QString decodeExportedText(const QByteArray &bytes)
{
    // A byte order mark decides the encoding first, so marked UTF-16 is never mistaken for UTF-8.
    if (const std::optional<QString> marked = decodeByteOrderMarked(bytes))
        return *marked;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // A single invalid sequence sends the whole buffer to Windows-1252; the texts are never mixed.
    return utf8.hasError() ? decodeCp1252(bytes) : text;
}

namespace {

PaymentsFileReading failed(const QString &reason)
{
    PaymentsFileReading reading;
    reading.failure = reason;
    return reading;
}

} // namespace

QString PaymentsFileReading::refusal(int shown) const
{
    // A failed reading has no name and no refusals, so its failure must be reported on its own.
    if (!failure.isEmpty())
        return failure;
    return refusedPaymentsMessage(QStringLiteral("Aucun versement du fichier %1 n'a été ajouté :").arg(name),
                                  payments.refusals, shown);
}

PaymentsFileReading readPaymentsFile(const QString &path, int room, std::optional<PasteDateBounds> bounds)
{
    // The native form only names the file in messages; the original path is used to open it.
    const QString name = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path))
        return failed(QStringLiteral("Le fichier de versements %1 est introuvable.").arg(name));
    if (!isRegularFile(path))
        return failed(QStringLiteral("Impossible de lire le fichier de versements %1 : ce n'est pas un fichier ordinaire.")
                          .arg(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Impossible de lire le fichier de versements %1.").arg(name));
    // One byte past the limit is enough to know it is passed: the rest is never read.
    const QByteArray bytes = file.read(kMaxPaymentsFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(QStringLiteral("Impossible de lire le fichier de versements %1.").arg(name));
    // With the 4 MiB limit, reading 4194305 bytes is refused, and the message shows 4 Mo through
    // integer division.
    if (bytes.size() > kMaxPaymentsFileBytes)
        return failed(QStringLiteral("Le fichier de versements %1 est trop gros (%2 Mo au plus).")
                          .arg(name)
                          .arg(kMaxPaymentsFileBytes / (1024 * 1024)));
    const QString text = decodeExportedText(bytes);
    // A file of only blanks and line breaks is reported here as empty, before the paste reader
    // sees it.
    if (text.trimmed().isEmpty())
        return failed(QStringLiteral("Le fichier de versements %1 est vide.").arg(name));
    PaymentsFileReading reading;
    reading.name = name;
    reading.payments = readPastedPayments(text, room, bounds, PaymentsOrigin::File);
    return reading;
}

} // namespace moratix

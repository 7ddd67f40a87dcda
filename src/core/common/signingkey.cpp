/*
 * Reads a minisign public key file or its base64 line alone into a SigningKey, and prints a key id
 * the way minisign does.
 */
#include "signingkey.h"

#include <QStringList>

#include <algorithm>

namespace moratix {

namespace {

constexpr int kKeyIdBytes = 8;
constexpr int kPublicKeyBytes = 32;

} // namespace

std::optional<SigningKey> SigningKey::fromMinisign(const QString &text)
{
    // The base64 line is the last one: the comment above it is free text.
    QStringList lines = text.split(QLatin1Char('\n'));
    // Blank lines at the end are dropped first; the key plus at most one comment line may remain.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.size() > 2)
        return std::nullopt;
    if (lines.size() == 2 && !lines.first().startsWith(QLatin1String("untrusted comment:")))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(lines.last().trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray bytes = decoded.decoded;
    // 42 bytes: the "Ed" tag, the 8-byte key id and the 32-byte Ed25519 key.
    if (!decoded || bytes.size() != 2 + kKeyIdBytes + kPublicKeyBytes || !bytes.startsWith("Ed"))
        return std::nullopt;
    SigningKey key;
    key.keyId_ = bytes.mid(2, kKeyIdBytes);
    key.publicKey_ = bytes.mid(2 + kKeyIdBytes);
    return key;
}

QString SigningKey::keyIdText(const QByteArray &keyId)
{
    // The bytes are reversed before hex encoding: bytes 01 02 … 08 print as "0807060504030201".
    QByteArray reversed = keyId;
    std::reverse(reversed.begin(), reversed.end());
    return QString::fromLatin1(reversed.toHex()).toUpper();
}

} // namespace moratix

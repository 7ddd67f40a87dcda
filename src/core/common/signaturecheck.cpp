/*
 * Checks minisign signatures with libsodium. The text of a signature file is parsed into a key id,
 * an Ed25519 signature, a trusted comment and a global signature. verifyParsed then checks, in
 * order, the key id, the signature over the content or its BLAKE2b-512 digest, and the global
 * signature over signature plus comment. The public entry points differ only in where the signed
 * message comes from: bytes in memory, a file read whole or hashed in chunks, or nothing when the
 * comment alone is checked. A refusal carries a SignatureRefusal and a French reason; a passing
 * check carries the comment's text.
 */
#include "signaturecheck.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <sodium.h>

#include <type_traits>

namespace moratix {

namespace {

// The key id that a signature names and that SigningKey holds; it is compared byte for byte.
constexpr int kKeyIdBytes = 8;
// 64 bytes, the size of an Ed25519 detached signature; both base64 lines of a signature file are
// held to it.
constexpr int kSignatureBytes = crypto_sign_BYTES;
constexpr int kDigestBytes = crypto_generichash_BYTES_MAX; // BLAKE2b-512
// A signature file is four short lines; minisign bounds the trusted comment to 1 kB.
constexpr qint64 kMaxSignatureFileBytes = 8 * 1024;
// The legacy form signs the content itself, which must then be read whole.
constexpr qint64 kMaxPlainSignedBytes = 16 * 1024 * 1024;
// The read size when a prehashed file is digested, so that only this much of the file is in memory
// at once.
constexpr qint64 kReadChunkBytes = 64 * 1024;

// The untrusted prefix has no trailing space and its text is never used; the trusted prefix
// includes the space, so the stored comment starts after it.
const QByteArray kUntrustedPrefix = QByteArrayLiteral("untrusted comment:");
const QByteArray kTrustedPrefix = QByteArrayLiteral("trusted comment: ");

// A signature file once parsed: the lengths are fixed by parseSignature, and prehashed is true for
// the "ED" form.
struct MinisignSignature {
    bool prehashed = false;
    QByteArray keyId;
    QByteArray signature;
    QByteArray trustedComment;
    QByteArray globalSignature;
};

// Builds a refused verdict; valid() is false because callers pass a refusal other than None, and
// trustedComment stays empty.
SignatureCheck refuse(SignatureRefusal refusal, const QString &reason)
{
    SignatureCheck check;
    check.refusal = refusal;
    check.reason = reason;
    return check;
}

SignatureCheck garbled()
{
    return refuse(SignatureRefusal::Garbled, QStringLiteral("signature illisible"));
}

// Decodes one base64 line and accepts it only when every character is valid and the decoded size
// is exactly `bytes`. For example, the signature line must give 2 + 8 + 64 = 74 bytes.
std::optional<QByteArray> strictBase64(const QByteArray &line, int bytes)
{
    const auto decoded = QByteArray::fromBase64Encoding(line.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != bytes)
        return std::nullopt;
    return decoded.decoded;
}

// The four lines minisign writes; a last line end, CR LF ends or blank lines after them
// are what a copy through an editor or a server may add, and change nothing signed.
std::optional<MinisignSignature> parseSignature(const QByteArray &text)
{
    // verifyFile reads one byte beyond the limit, so an oversized file is seen here as too long
    // instead of being parsed cut short.
    if (text.size() > kMaxSignatureFileBytes)
        return std::nullopt;
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // Only blank lines at the end are dropped; a blank line between the four lines changes the
    // count and refuses the file.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() != 4 || !lines[0].startsWith(kUntrustedPrefix) || !lines[2].startsWith(kTrustedPrefix))
        return std::nullopt;
    const std::optional<QByteArray> signature = strictBase64(lines[1], 2 + kKeyIdBytes + kSignatureBytes);
    const std::optional<QByteArray> global = strictBase64(lines[3], kSignatureBytes);
    if (!signature || !global)
        return std::nullopt;
    MinisignSignature parsed;
    // The first two decoded bytes name the form: "ED" signs the digest, "Ed" the content, and
    // anything else is refused.
    const QByteArray algorithm = signature->left(2);
    if (algorithm == "ED")
        parsed.prehashed = true;
    else if (algorithm != "Ed")
        return std::nullopt;
    parsed.keyId = signature->mid(2, kKeyIdBytes);
    parsed.signature = signature->mid(2 + kKeyIdBytes);
    // The comment is kept as raw bytes, because the global signature covers exactly these bytes.
    parsed.trustedComment = lines[2].mid(kTrustedPrefix.size());
    parsed.globalSignature = *global;
    return parsed;
}

// crypto_sign_verify_detached returns 0 only when the signature holds. The signature is 64 bytes
// from parsing, and the key has been checked as non-null before this is called.
bool signatureHolds(const QByteArray &signature, const QByteArray &message, const QByteArray &publicKey)
{
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char *>(publicKey.constData()))
        == 0;
}

// Everything but the signed message itself: the parsed signature file against the key.
// `signedMessage` gives the content or its digest, as the signature's form asks, or no
// value when the file could not be read; without it the file is not checked at all.
template <typename SignedMessage>
SignatureCheck verifyParsed(const std::optional<MinisignSignature> &parsed, const SigningKey &key,
                            SignedMessage signedMessage)
{
    // sodium_init returns 1 when it is already initialised, so only a negative value is a failure.
    if (sodium_init() < 0)
        return refuse(SignatureRefusal::BadSignature, QStringLiteral("vérification des signatures impossible"));
    if (!parsed)
        return garbled();
    // A null key has an empty key id, so it is reported as another key, with both ids shown.
    if (key.isNull() || parsed->keyId != key.keyId())
        return refuse(SignatureRefusal::OtherKey,
                      QStringLiteral("signature d'une autre clé (%1 au lieu de %2)")
                          .arg(SigningKey::keyIdText(parsed->keyId), SigningKey::keyIdText(key.keyId())));
    // With nullptr as the message source, this block is not compiled and only the global signature
    // is checked.
    if constexpr (!std::is_same_v<SignedMessage, std::nullptr_t>) {
        // The source is asked only after the key id matches, so the signed file is opened only
        // then.
        const std::optional<QByteArray> message = signedMessage(parsed->prehashed);
        if (!message)
            return refuse(SignatureRefusal::UnreadableFile, QStringLiteral("fichier signé illisible"));
        if (!signatureHolds(parsed->signature, *message, key.publicKey()))
            return refuse(SignatureRefusal::BadSignature,
                          QStringLiteral("signature fausse : le fichier n'est pas celui qui a été signé"));
    }
    // The signature's 64 bytes followed by the comment bytes, as minisign signs them. A file that
    // has been altered is reported as BadSignature before the comment is looked at.
    if (!signatureHolds(parsed->globalSignature, parsed->signature + parsed->trustedComment, key.publicKey()))
        return refuse(SignatureRefusal::BadTrustedComment,
                      QStringLiteral("commentaire signé altéré après la signature"));
    SignatureCheck check;
    check.trustedComment = QString::fromUtf8(parsed->trustedComment);
    return check;
}

// Unkeyed BLAKE2b with a 64-byte output, the same as digestOfFile, so the same bytes give the same
// digest in memory or on disk.
QByteArray digestOf(const QByteArray &content)
{
    QByteArray digest(kDigestBytes, '\0');
    crypto_generichash(reinterpret_cast<unsigned char *>(digest.data()), kDigestBytes,
                       reinterpret_cast<const unsigned char *>(content.constData()),
                       static_cast<unsigned long long>(content.size()), nullptr, 0);
    return digest;
}

// The BLAKE2b-512 digest of a file read in pieces.
std::optional<QByteArray> digestOfFile(QFile &file)
{
    crypto_generichash_state state;
    // The output length given here has to equal the one given to crypto_generichash_final.
    crypto_generichash_init(&state, nullptr, 0, kDigestBytes);
    QByteArray chunk(kReadChunkBytes, '\0');
    for (;;) {
        // QFile::read gives -1 on an error and 0 at the end of the file; a read error makes the
        // file unreadable rather than yielding a partial digest.
        const qint64 read = file.read(chunk.data(), chunk.size());
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(chunk.constData()),
                                  static_cast<unsigned long long>(read));
    }
    QByteArray digest(kDigestBytes, '\0');
    crypto_generichash_final(&state, reinterpret_cast<unsigned char *>(digest.data()), kDigestBytes);
    return digest;
}

SignatureCheck verifyFile(const QString &path, const QString &signaturePath, const SigningKey &key,
                          bool prehashedOnly)
{
    QFile signatureFile(signaturePath);
    // Only an absent signature file counts as Missing; one that exists but cannot be opened is
    // Garbled.
    if (!signatureFile.exists())
        return refuse(SignatureRefusal::Missing, QStringLiteral("signature absente"));
    if (!signatureFile.open(QIODevice::ReadOnly))
        return garbled();
    const std::optional<MinisignSignature> parsed = parseSignature(signatureFile.read(kMaxSignatureFileBytes + 1));
    // Applied only once parsing has succeeded, and before the key check, so a legacy signature
    // from another key is still reported as Garbled.
    if (parsed && prehashedOnly && !parsed->prehashed)
        return refuse(SignatureRefusal::Garbled, QStringLiteral("signature sans pré-hachage (minisign -l), refusée ici"));
    // The lambda holds `path` by reference, which is sound because verifyParsed calls it before
    // verifyFile returns.
    return verifyParsed(parsed, key, [&path](bool prehashed) -> std::optional<QByteArray> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        if (prehashed)
            return digestOfFile(file);
        // The legacy form is read whole, up to 16 MiB; a larger file gives no value and so
        // UnreadableFile.
        if (file.size() > kMaxPlainSignedBytes)
            return std::nullopt;
        const QByteArray content = file.readAll();
        // readAll can stop on an error, so the device's error state decides whether the content is
        // complete.
        if (file.error() != QFileDevice::NoError)
            return std::nullopt;
        return content;
    });
}

} // namespace

// The content is already in memory, so neither form puts a size limit on it here.
SignatureCheck verifySignature(const QByteArray &content, const QByteArray &signatureText, const SigningKey &key)
{
    return verifyParsed(parseSignature(signatureText), key, [&content](bool prehashed) -> std::optional<QByteArray> {
        return prehashed ? digestOf(content) : content;
    });
}

SignatureCheck verifySignedFile(const QString &path, const QString &signaturePath, const SigningKey &key)
{
    return verifyFile(path, signaturePath, key, false);
}

SignatureCheck verifyDownloadedInstaller(const QString &path, const QString &signaturePath, const SigningKey &key)
{
    return verifyFile(path, signaturePath, key, true);
}

// nullptr selects the branch of verifyParsed that checks the key and the global signature only.
SignatureCheck verifyTrustedComment(const QByteArray &signatureText, const SigningKey &key)
{
    return verifyParsed(parseSignature(signatureText), key, nullptr);
}

std::optional<qint64> signedTimestamp(const QString &trustedComment)
{
    // The field must stand at the start or after whitespace, and end at whitespace or the end of
    // the text. At most 18 digits always fit in a qint64, so toLongLong cannot overflow; for
    // example "timestamp:123\tfile:a.exe" gives 123.
    static const QRegularExpression field(QStringLiteral("(?:^|\\s)timestamp:(\\d{1,18})(?:\\s|$)"));
    const QRegularExpressionMatch match = field.match(trustedComment);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

} // namespace moratix

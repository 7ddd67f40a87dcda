/*
 * Writes minisign-format public keys and signatures with libsodium, using a key pair made for each
 * instance. signatureParts signs the content, or its BLAKE2b digest when prehashed, then signs
 * that signature together with the trusted comment. text() lays the parts out as a signature file,
 * and key() reads the public key back through SigningKey::fromMinisign.
 */
#include "minisignkeypair.h"

#include <sodium.h>

namespace moratix::test {

namespace {

// Views the array's bytes as the unsigned pointer libsodium takes.
const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

QByteArray detachedSignature(const QByteArray &message, const QByteArray &secretKey)
{
    // A detached signature is crypto_sign_BYTES long. The length pointer may be null because that
    // size is fixed.
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr, bytes(message),
                         static_cast<unsigned long long>(message.size()), bytes(secretKey));
    return signature;
}

} // namespace

QByteArray MinisignParts::text() const
{
    // The second line is the base64 of algorithm, key id and signature joined together; the last
    // line is the base64 global signature.
    return "untrusted comment: signature from minisign secret key\n"
        + (algorithm + keyId + signature).toBase64() + "\ntrusted comment: " + trustedComment + "\n"
        + globalSignature.toBase64() + "\n";
}

MinisignKeyPair::MinisignKeyPair()
    : keyId_(8, '\0'), publicKey_(crypto_sign_PUBLICKEYBYTES, '\0'), secretKey_(crypto_sign_SECRETKEYBYTES, '\0')
{
    // libsodium must be started before any key or random bytes are drawn.
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey_.data()),
                        reinterpret_cast<unsigned char *>(secretKey_.data()));
    // The 8-byte key id is random, so each instance has its own.
    randombytes_buf(keyId_.data(), static_cast<size_t>(keyId_.size()));
}

SigningKey MinisignKeyPair::key() const
{
    return SigningKey::fromMinisign(publicKeyText()).value();
}

QString MinisignKeyPair::publicKeyText() const
{
    return QStringLiteral("untrusted comment: minisign public key %1\n").arg(SigningKey::keyIdText(keyId_))
        + QString::fromLatin1(("Ed" + keyId_ + publicKey_).toBase64()) + QLatin1Char('\n');
}

MinisignParts MinisignKeyPair::signatureParts(const QByteArray &content, const QByteArray &trustedComment,
                                              Form form) const
{
    MinisignParts parts;
    QByteArray message = content;
    if (form == Form::Prehashed) {
        parts.algorithm = "ED";
        // Prehashed content is reduced to an unkeyed BLAKE2b digest of
        // crypto_generichash_BYTES_MAX bytes, and that digest is what gets signed.
        message = QByteArray(crypto_generichash_BYTES_MAX, '\0');
        crypto_generichash(reinterpret_cast<unsigned char *>(message.data()), crypto_generichash_BYTES_MAX,
                           bytes(content), static_cast<unsigned long long>(content.size()), nullptr, 0);
    } else {
        parts.algorithm = "Ed";
    }
    parts.keyId = keyId_;
    parts.signature = detachedSignature(message, secretKey_);
    parts.trustedComment = trustedComment;
    // The global signature covers the signature followed by the trusted comment, so changing
    // either part afterwards makes it fail.
    parts.globalSignature = detachedSignature(parts.signature + trustedComment, secretKey_);
    return parts;
}

QByteArray MinisignKeyPair::signature(const QByteArray &content, qint64 timestamp, Form form) const
{
    // The trusted comment carries the timestamp and a file name, plus a hashed tag for prehashed
    // signatures.
    QByteArray comment = "timestamp:" + QByteArray::number(timestamp) + "\tfile:signed.txt";
    if (form == Form::Prehashed)
        comment += "\thashed";
    return signatureParts(content, comment, form).text();
}

} // namespace moratix::test

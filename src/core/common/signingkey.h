#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace moratix {

// The public half of a key that signs what the maker's site publishes, as minisign writes
// it: an 8-byte key id, which a signature names so that the wrong key is told from a bad
// signature, and the 32-byte Ed25519 public key. A default key holds nothing and verifies
// no signature at all.
class SigningKey {
public:
    SigningKey() = default;

    // The key from a minisign public key file ("untrusted comment:" line, then the base64
    // line) or from its base64 line alone. No value for anything else.
    static std::optional<SigningKey> fromMinisign(const QString &text);

    bool isNull() const { return publicKey_.isEmpty(); }
    const QByteArray &keyId() const { return keyId_; }
    const QByteArray &publicKey() const { return publicKey_; }

    // The key id as minisign prints it ("minisign public key 81B59B4EEC942D5F"): the bytes
    // read as a little-endian number, in upper-case hexadecimal.
    static QString keyIdText(const QByteArray &keyId);

private:
    QByteArray keyId_;
    QByteArray publicKey_;
};

} // namespace moratix

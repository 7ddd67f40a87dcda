#pragma once

#include "core/common/signingkey.h"

#include <QByteArray>
#include <QString>

namespace moratix::test {

// The parts of a minisign signature file, to be spoilt one at a time before text() writes
// them out as minisign would.
struct MinisignParts {
    QByteArray algorithm;        // "Ed" over the content, "ED" over its BLAKE2b-512 digest
    QByteArray keyId;            // 8 bytes
    QByteArray signature;        // 64 bytes
    QByteArray trustedComment;   // signed by the global signature
    QByteArray globalSignature;  // 64 bytes, over signature + trusted comment

    QByteArray text() const;
};

// A fresh Ed25519 key pair with a key id of its own, made with libsodium for one test: it
// writes its public key and its signatures in minisign's format, so that the program's
// reader is tested without the minisign tool or the release key.
class MinisignKeyPair {
public:
    enum class Form { Plain, Prehashed };

    MinisignKeyPair();

    SigningKey key() const;
    QString publicKeyText() const;  // the two lines of a minisign public key file

    MinisignParts signatureParts(const QByteArray &content, const QByteArray &trustedComment,
                                 Form form = Form::Prehashed) const;
    // The signature file's text, with the trusted comment minisign writes by default.
    QByteArray signature(const QByteArray &content, qint64 timestamp = 1797183920,
                         Form form = Form::Prehashed) const;

private:
    QByteArray keyId_;
    QByteArray publicKey_;
    QByteArray secretKey_;
};

} // namespace moratix::test

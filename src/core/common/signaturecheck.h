#pragma once

#include "signingkey.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace moratix {

// Why a signed file is not taken. Each says what a maintainer would look at first: the
// signature missing from the site, a signature file damaged on the way, a file signed by
// some other key, a file that is not the one signed, or a trusted comment edited after
// signing.
enum class SignatureRefusal {
    None,
    Missing,
    Garbled,
    OtherKey,
    BadSignature,
    BadTrustedComment,
    UnreadableFile,
};

// The verdict on one file and its minisign signature.
struct SignatureCheck {
    SignatureRefusal refusal = SignatureRefusal::None;
    QString reason;          // in French, empty when the signature holds
    QString trustedComment;  // the signed comment's text, once the signature holds

    bool valid() const { return refusal == SignatureRefusal::None; }
};

// Verifies `content` against the text of its minisign signature file: the signature's key
// id must be the key's, the Ed25519 signature must hold over the content ("Ed") or over its
// BLAKE2b-512 digest ("ED", what minisign makes by default), and the global signature over
// the signature and the trusted comment must hold too, so that the comment can be trusted.
SignatureCheck verifySignature(const QByteArray &content, const QByteArray &signatureText, const SigningKey &key);

// The same for a file on disk and its signature file (usually path + ".minisig"). A missing
// signature file is refused as such.
SignatureCheck verifySignedFile(const QString &path, const QString &signaturePath, const SigningKey &key);

// The installer fetched from the maker's site, checked before it is run. Only the
// prehashed form is taken: it is what scripts/sign-release.sh makes, and the installer is
// then read in pieces rather than held in memory whole.
SignatureCheck verifyDownloadedInstaller(const QString &path, const QString &signaturePath, const SigningKey &key);

// The trusted comment alone of a signature whose signed file is no longer at hand: the key
// and the global signature over the signature and the comment are checked, the file is
// not. It tells when the maker signed a file installed earlier (signedTimestamp).
SignatureCheck verifyTrustedComment(const QByteArray &signatureText, const SigningKey &key);

// The "timestamp:NNN" field of a trusted comment, as minisign writes it (seconds since
// 1970, fields separated by tabs), so that a file signed before the one in place can be
// refused as a replay. No value when the comment has no such field or it is not a number.
std::optional<qint64> signedTimestamp(const QString &trustedComment);

// The name of the signature file minisign puts beside `fileName`.
inline QString signatureFileName(const QString &fileName)
{
    return fileName + QStringLiteral(".minisig");
}

} // namespace moratix

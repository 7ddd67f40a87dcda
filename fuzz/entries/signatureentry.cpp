#include "fuzzentries.h"
#include "fuzzscratch.h"

#include "core/common/signaturecheck.h"

namespace moratix::fuzz {

namespace {

// The file and key of tests/data/signed, signed there with the minisign tool in both forms.
const QByteArray kSignedContent = "01/01/2020;3,15\n01/07/2020;3,11\n";
const QString kPublicKey = QStringLiteral("RWT2BSWNsV9cS1J347z51zDiX347P/rRGWl9ZclRbJn//aIigZLhWPju");
const QString kPrehashedComment = QStringLiteral("timestamp:1797184055\tfile:table.txt\thashed");
const QString kPlainComment = QStringLiteral("timestamp:1797184055\tfile:table.txt");

} // namespace

QString fuzzSignature(const uint8_t *data, std::size_t size)
{
    const QByteArray input = inputBytes(data, size);
    if (const std::optional<SigningKey> key = SigningKey::fromMinisign(QString::fromLatin1(input)))
        if (key->keyId().size() != 8 || key->publicKey().size() != 32)
            return QStringLiteral("a public key read with a key id or key of the wrong size");

    const SigningKey key = SigningKey::fromMinisign(kPublicKey).value();
    // Read without its file, as beside an installed table, it still vouches for no
    // comment the key did not sign.
    const SignatureCheck kept = verifyTrustedComment(input, key);
    if (kept.valid() && kept.trustedComment != kPrehashedComment && kept.trustedComment != kPlainComment)
        return QStringLiteral("a kept signature read with a trusted comment never signed: ") + kept.trustedComment;

    const SignatureCheck check = verifySignature(kSignedContent, input, key);
    if (check.valid() != check.reason.isEmpty() || (!check.valid() && !check.trustedComment.isEmpty()))
        return QStringLiteral("a verdict whose parts disagree");
    if (!check.valid())
        return QString();
    // The global signature covers the trusted comment: no signature file can make the
    // key vouch for another comment, nor for another content.
    if (check.trustedComment != kPrehashedComment && check.trustedComment != kPlainComment)
        return QStringLiteral("a signature verified with a trusted comment never signed: ") + check.trustedComment;
    if (verifySignature(kSignedContent + "x", input, key).valid())
        return QStringLiteral("a signature verified for a content never signed");
    if (signedTimestamp(check.trustedComment) != 1797184055)
        return QStringLiteral("the signed timestamp is misread");
    return QString();
}

} // namespace moratix::fuzz

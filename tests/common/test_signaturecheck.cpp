/*
 * Tests minisign-format signature checking: parsing public keys, verifying bytes against a
 * signature text, verifying only the trusted comment, and reading the signed timestamp. Fixtures
 * made by the minisign tool tie the reader to that tool's real output. Two generated key pairs,
 * ours and theirs, sign on demand, and MinisignParts lets a test spoil one field of a signature at
 * a time. Every call returns a SignatureCheck whose refusal, reason and trustedComment are
 * compared. The verify test requires that an accepted check has an empty reason and a non-empty
 * comment, and that a refused one has the reverse.
 */
#include "core/common/releasekey.h"
#include "core/common/signaturecheck.h"
#include "support/filebytes.h"
#include "support/minisignkeypair.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::bytesOf;
using moratix::test::MinisignKeyPair;
using moratix::test::MinisignParts;
using moratix::test::writeBytes;

// Registers SignatureRefusal as a metatype so it can serve as a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(moratix::SignatureRefusal)

namespace {

// Made once with the minisign tool itself (minisign 0.11: "minisign -S" and "minisign -S -l").
const QString kSigned = QStringLiteral(MORATIX_TEST_DATA "/signed/");
// A short table-shaped text that the generated keys sign afresh. Some rows change "3,15" inside it
// to "3,16" to alter the content by one character.
const QByteArray kContent = "01/01/2020;3,15\n01/07/2020;3,11\n";

// The public key that matches the fixture signatures. value() throws if the file does not parse,
// which would fail every test that uses it.
SigningKey fixtureKey()
{
    return SigningKey::fromMinisign(QString::fromLatin1(bytesOf(kSigned + "minisign.pub"))).value();
}

} // namespace

class TestSignatureCheck : public QObject {
    Q_OBJECT

    MinisignKeyPair ours;
    // A second key pair, different from ours. It only signs what must then be refused as OtherKey
    // when checked against ours.
    MinisignKeyPair theirs;

private slots:
    // The reader against what minisign writes, both forms.
    void signedByMinisign_data()
    {
        // The default form signs a hash of the file and adds "hashed" to its trusted comment,
        // while the legacy form signs the file itself. Both must pass, returning the comment
        // exactly as signed.
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("comment");
        QTest::newRow("default: prehashed") << "table.txt.minisig" << "timestamp:1797184055\tfile:table.txt\thashed";
        QTest::newRow("legacy: plain") << "table.txt.legacy.minisig" << "timestamp:1797184055\tfile:table.txt";
    }

    void signedByMinisign()
    {
        QFETCH(QString, signature);
        QFETCH(QString, comment);
        const SignatureCheck check = verifySignedFile(kSigned + "table.txt", kSigned + signature, fixtureKey());
        QCOMPARE(check.reason, QString());
        QCOMPARE(check.trustedComment, comment);
        // The timestamp is parsed out of the comment that has just been verified, not taken from
        // the file on disk.
        QCOMPARE(signedTimestamp(check.trustedComment), std::optional<qint64>(1797184055));

        // The same signature on a file one byte off.
        QByteArray altered = bytesOf(kSigned + "table.txt");
        // Index 3 of the fixture content is set to '2'. The same signature must then give
        // BadSignature and return no comment at all.
        altered[3] = '2';
        const SignatureCheck refused = verifySignature(altered, bytesOf(kSigned + signature), fixtureKey());
        QCOMPARE(refused.refusal, SignatureRefusal::BadSignature);
        QCOMPARE(refused.trustedComment, QString());
    }

    void publicKey_data()
    {
        const QByteArray file = bytesOf(kSigned + "minisign.pub");
        // The second line of the .pub file: the base64 key on its own, without the comment line
        // above it.
        const QByteArray line = file.split('\n').at(1);
        // A key parses from the whole file, from its base64 line alone, and with CR LF line ends.
        // It is refused when the comment line lacks its prefix, when the base64 is short or has a
        // bad character, when the decoded key does not begin with the Ed tag, and when the text is
        // empty.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("keyId");  // empty: refused
        QTest::newRow("public key file") << file << "4B5C5FB18D2505F6";
        QTest::newRow("base64 line alone") << line << "4B5C5FB18D2505F6";
        QTest::newRow("CR LF ends") << QByteArray(file).replace("\n", "\r\n") << "4B5C5FB18D2505F6";
        QTest::newRow("built-in release key") << kReleasePublicKey.toLatin1() << "81B59B4EEC942D5F";
        QTest::newRow("comment without its prefix") << "minisign public key\n" + line << "";
        QTest::newRow("one character missing") << line.chopped(1) << "";
        QTest::newRow("not base64") << QByteArray(line).replace('W', '*') << "";
        QTest::newRow("key of another algorithm")
            << ("Ec" + QByteArray::fromBase64(line).mid(2)).toBase64() << "";
        QTest::newRow("empty") << QByteArray() << "";
    }

    void publicKey()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, keyId);
        const std::optional<SigningKey> key = SigningKey::fromMinisign(QString::fromLatin1(text));
        QCOMPARE(key.has_value(), !keyId.isEmpty());
        if (key) {
            QCOMPARE(SigningKey::keyIdText(key->keyId()), keyId);
            // keyIdText gives 16 hex digits, as the expected ids show. The raw Ed25519 public key
            // is 32 bytes.
            QCOMPARE(key->publicKey().size(), 32);
        }
    }

    // Each part of a signature file spoilt alone, and what the refusal says.
    void verify_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<SignatureRefusal>("refusal");

        const QByteArray comment = "timestamp:1797183920\tfile:FranceBdF.txt\thashed";
        const MinisignParts good = ours.signatureParts(kContent, comment);
        // good is one valid prehashed signature split into its fields. spoilt copies it, lets a
        // lambda change one field and rebuilds the text, so every other field stays valid.
        const auto spoilt = [&good](auto change) {
            MinisignParts parts = good;
            change(parts);
            return parts.text();
        };

        QTest::newRow("prehashed") << kContent << good.text() << SignatureRefusal::None;
        QTest::newRow("plain") << kContent << ours.signature(kContent, 1, MinisignKeyPair::Form::Plain)
                               << SignatureRefusal::None;
        QTest::newRow("CR LF ends") << kContent << QByteArray(good.text()).replace("\n", "\r\n")
                                    << SignatureRefusal::None;
        QTest::newRow("another key") << kContent << theirs.signature(kContent) << SignatureRefusal::OtherKey;
        QTest::newRow("byte flipped in the file")
            << QByteArray(kContent).replace("3,15", "3,16") << good.text() << SignatureRefusal::BadSignature;
        QTest::newRow("file signed in full, said prehashed")
            << kContent << spoilt([&](MinisignParts &p) {
                   // Signs the full content in plain form, then relabels the algorithm as
                   // prehashed. The signature bytes are intact but cover different input, so the
                   // result must be BadSignature and not Garbled.
                   p = ours.signatureParts(kContent, comment, MinisignKeyPair::Form::Plain);
                   p.algorithm = "ED";
               }) << SignatureRefusal::BadSignature;
        QTest::newRow("signature byte flipped")
            << kContent << spoilt([](MinisignParts &p) { p.signature[10] = char(p.signature[10] ^ 1); })
            << SignatureRefusal::BadSignature;
        // The global signature covers the file signature together with the trusted comment.
        // Editing the comment, or flipping a byte of the global signature, therefore gives
        // BadTrustedComment.
        QTest::newRow("trusted comment edited")
            << kContent << spoilt([](MinisignParts &p) { p.trustedComment.replace("1797183920", "1897183920"); })
            << SignatureRefusal::BadTrustedComment;
        QTest::newRow("global signature flipped")
            << kContent << spoilt([](MinisignParts &p) { p.globalSignature[0] = char(p.globalSignature[0] ^ 1); })
            << SignatureRefusal::BadTrustedComment;
        // Text that does not parse into the minisign lines with fields of the right sizes is
        // Garbled, whatever the file holds. That includes an unknown algorithm, a short signature,
        // bad base64, a missing comment prefix or last line, an HTML page, or nothing at all.
        QTest::newRow("unknown algorithm") << kContent << spoilt([](MinisignParts &p) { p.algorithm = "Ex"; })
                                           << SignatureRefusal::Garbled;
        QTest::newRow("signature cut short") << kContent << spoilt([](MinisignParts &p) { p.signature.chop(1); })
                                             << SignatureRefusal::Garbled;
        QTest::newRow("garbled base64") << kContent << QByteArray(good.text()).replace("\nRU", "\nR*")
                                        << SignatureRefusal::Garbled;
        QTest::newRow("trusted comment line missing")
            << kContent << QByteArray(good.text()).replace("\ntrusted comment: ", "\n") << SignatureRefusal::Garbled;
        // Searching from -2 skips the final newline, so left() keeps everything up to the start of
        // the last line and drops the global signature.
        QTest::newRow("last line missing") << kContent << good.text().left(good.text().lastIndexOf('\n', -2) + 1)
                                           << SignatureRefusal::Garbled;
        QTest::newRow("error page") << kContent << QByteArray("<html><body>404</body></html>\n")
                                    << SignatureRefusal::Garbled;
        QTest::newRow("empty") << kContent << QByteArray() << SignatureRefusal::Garbled;
    }

    void verify()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, signature);
        QFETCH(SignatureRefusal, refusal);
        // Every row is checked against our key.
        const SignatureCheck check = verifySignature(content, signature, ours.key());
        QCOMPARE(check.refusal, refusal);
        QCOMPARE(check.reason.isEmpty(), refusal == SignatureRefusal::None);
        QCOMPARE(check.trustedComment.isEmpty(), refusal != SignatureRefusal::None);
    }

    void refusalsAreSaidInFrench()
    {
        // The other-key reason names the signature's key id first, then the expected one.
        QCOMPARE(verifySignature(kContent, theirs.signature(kContent), ours.key()).reason,
                 QStringLiteral("signature d'une autre clé (%1 au lieu de %2)")
                     .arg(SigningKey::keyIdText(theirs.key().keyId()), SigningKey::keyIdText(ours.key().keyId())));
        // Appending one byte to the signed content is enough to get the bad-signature text.
        QCOMPARE(verifySignature(kContent + "x", ours.signature(kContent), ours.key()).reason,
                 QStringLiteral("signature fausse : le fichier n'est pas celui qui a été signé"));
        QCOMPARE(verifySignature(kContent, "", ours.key()).reason, QStringLiteral("signature illisible"));
        // A default-built SigningKey matches no signature's key id, so the check refuses with
        // OtherKey rather than Garbled.
        QCOMPARE(verifySignature(kContent, ours.signature(kContent), SigningKey()).refusal, SignatureRefusal::OtherKey);
    }

    void signedFiles()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("setup.exe");
        const QString signature = file + ".minisig";
        QVERIFY(writeBytes(file, kContent));

        // With no signature file present, both file checks refuse with Missing.
        QCOMPARE(verifySignedFile(file, signature, ours.key()).refusal, SignatureRefusal::Missing);
        QCOMPARE(verifySignedFile(file, signature, ours.key()).reason, QStringLiteral("signature absente"));
        QCOMPARE(verifyDownloadedInstaller(file, signature, ours.key()).refusal, SignatureRefusal::Missing);

        // A plain-form signature passes the general file check.
        QVERIFY(writeBytes(signature, ours.signature(kContent, 1, MinisignKeyPair::Form::Plain)));
        QVERIFY(verifySignedFile(file, signature, ours.key()).valid());
        // An installer is only taken in the prehashed form, read in pieces.
        QCOMPARE(verifyDownloadedInstaller(file, signature, ours.key()).refusal, SignatureRefusal::Garbled);

        // The default form from signature() is prehashed, which the installer check accepts.
        QVERIFY(writeBytes(signature, ours.signature(kContent)));
        QVERIFY(verifyDownloadedInstaller(file, signature, ours.key()).valid());
        QVERIFY(QFile::remove(file));
        // The installer is gone but its signature remains, so the refusal is UnreadableFile and
        // not Missing.
        QCOMPARE(verifyDownloadedInstaller(file, signature, ours.key()).refusal, SignatureRefusal::UnreadableFile);
    }

    // A file replayed from an earlier release verifies, and tells its age: the caller
    // compares it with the installed one's. Its timestamp cannot be made younger.
    void olderSignatureTellsItsAge()
    {
        const SignatureCheck older = verifySignature(kContent, ours.signature(kContent, 1700000000), ours.key());
        const SignatureCheck newer = verifySignature(kContent, ours.signature(kContent, 1800000000), ours.key());
        QVERIFY(older.valid() && newer.valid());
        // Both timestamps are set, so std::optional compares the two numbers themselves.
        QVERIFY(signedTimestamp(older.trustedComment) < signedTimestamp(newer.trustedComment));

        const QByteArray made = ours.signature(kContent, 1700000000);
        // Editing the timestamp text breaks the global signature, so a replayed file cannot claim
        // to be newer than it is.
        const QByteArray younger = QByteArray(made).replace("timestamp:1700000000", "timestamp:1900000000");
        QCOMPARE(verifySignature(kContent, younger, ours.key()).refusal, SignatureRefusal::BadTrustedComment);
    }

    // The comment of a signature kept after its file was rewritten: the file is not
    // looked at, everything else is.
    void trustedCommentAlone_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<SignatureRefusal>("refusal");
        const QByteArray made = ours.signature("a file since rewritten", 1700000000);
        QTest::newRow("made by the key") << made << SignatureRefusal::None;
        // An empty signature column tells trustedCommentAlone to check the minisign fixture
        // instead, so this row covers the tool's own output.
        QTest::newRow("made by minisign") << QByteArray() << SignatureRefusal::None;
        QTest::newRow("another key") << theirs.signature(kContent, 1700000000) << SignatureRefusal::OtherKey;
        QTest::newRow("date edited")
            << QByteArray(made).replace("timestamp:1700000000", "timestamp:1900000000")
            << SignatureRefusal::BadTrustedComment;
        // A text cut to half its size is refused as Garbled, not as a bad comment.
        QTest::newRow("cut short") << made.left(made.size() / 2) << SignatureRefusal::Garbled;
    }

    void trustedCommentAlone()
    {
        QFETCH(QByteArray, signature);
        QFETCH(SignatureRefusal, refusal);
        const bool minisign = signature.isEmpty();
        const SignatureCheck check = minisign ? verifyTrustedComment(bytesOf(kSigned + "table.txt.minisig"), fixtureKey())
                                              : verifyTrustedComment(signature, ours.key());
        QCOMPARE(check.refusal, refusal);
        // Timestamps are compared only on accepted rows: the fixture's own value, or the one
        // passed to signature().
        if (refusal == SignatureRefusal::None)
            QCOMPARE(signedTimestamp(check.trustedComment), std::optional<qint64>(minisign ? 1797184055 : 1700000000));
    }

    void timestamp_data()
    {
        // signedTimestamp looks for "timestamp:" as a field of its own, at the start or after a
        // space. The text after it, up to a tab or the end, must be all digits and fit in qint64.
        // Otherwise no value is returned: 99999999999999999999 has 20 digits and is larger than
        // any qint64.
        QTest::addColumn<QString>("comment");
        QTest::addColumn<qint64>("timestamp");  // -1: none
        QTest::newRow("as minisign writes it") << "timestamp:1797183920\tfile:a.txt\thashed" << qint64(1797183920);
        QTest::newRow("alone") << "timestamp:5" << qint64(5);
        QTest::newRow("after another field") << "version:1.3.0 timestamp:42" << qint64(42);
        QTest::newRow("none") << "file:a.txt" << qint64(-1);
        QTest::newRow("no digits") << "timestamp:\tfile:a.txt" << qint64(-1);
        QTest::newRow("not a number") << "timestamp:17971x\tfile:a.txt" << qint64(-1);
        QTest::newRow("part of another word") << "mytimestamp:5" << qint64(-1);
        QTest::newRow("beyond any date") << "timestamp:99999999999999999999" << qint64(-1);
    }

    void timestamp()
    {
        QFETCH(QString, comment);
        QFETCH(qint64, timestamp);
        // -1 marks "no value" in the table, because value_or needs a number to compare with the
        // column.
        QCOMPARE(signedTimestamp(comment).value_or(-1), timestamp);
    }
};

QTEST_GUILESS_MAIN(TestSignatureCheck)
#include "test_signaturecheck.moc"

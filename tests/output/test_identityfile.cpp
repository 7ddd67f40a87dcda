/*
 * Checks the identity file in four ways: a full write and read, damaged files read over default
 * content, a missing file reported through a prompt, and paths that are not a small regular file
 * refused. Each test works in its own temporary folder, under kIdentityFileName. dupre() supplies
 * both the content written and the defaults that damaged files are read over.
 */
#include "core/statement/identityfile.h"

#include "core/common/textfile.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace moratix;
using moratix::test::ScriptedPrompts;

namespace {

// Accents, an ampersand, a "§" fax and a non-zero country index, so that both the encoding and the
// defaults show in the results.
IdentityFileContent dupre()
{
    IdentityFileContent c;
    c.identity.name = QStringLiteral("Me Dupré & fils");
    c.identity.address1 = QStringLiteral("3 place de l'Église");
    c.identity.postalCode = QStringLiteral("69001");
    c.identity.town = QStringLiteral("Lyon");
    c.identity.telephone = QStringLiteral("04 00 00 00 00");
    // Read back, this value makes hasMarkerFlag true in roundTrip.
    c.identity.fax = QStringLiteral("§");
    c.identity.email = QStringLiteral("etude@dupre.example");
    c.rateTableFile = QStringLiteral("Taux1Belgique.txt");
    c.countryIndex = 1;
    return c;
}

} // namespace

class TestIdentityFile : public QObject {
    Q_OBJECT
private slots:
    void roundTrip();
    void damagedFiles_data();
    void damagedFiles();
    void missingFileKeepsTheFields();
    void onlyASmallRegularFileIsRead_data();
    void onlyASmallRegularFileIsRead();
};

void TestIdentityFile::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kIdentityFileName);
    QVERIFY(writeIdentityFile(path, dupre()));
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Eleven lines in the 8-bit code page, CR LF, the index in its printed form.
    QCOMPARE(bytes.count("\r\n"), 11);
    // "é" is the single byte 0xE9 here, not two UTF-8 bytes.
    QVERIFY(bytes.startsWith("Me Dupr\xe9 & fils\r\n"));
    // The last two lines are the rate table file and the country index 1, printed between spaces.
    QVERIFY(bytes.endsWith("\r\n\r\nTaux1Belgique.txt\r\n 1 \r\n"));
    const std::optional<IdentityFileContent> read = readIdentityFile(path);
    QVERIFY(read);
    QCOMPARE(read->identity.name, dupre().identity.name);
    QCOMPARE(read->identity.address1, dupre().identity.address1);
    QCOMPARE(read->identity.fax, QStringLiteral("§"));
    QVERIFY(hasMarkerFlag(read->identity));
    QCOMPARE(read->rateTableFile, QStringLiteral("Taux1Belgique.txt"));
    QCOMPARE(read->countryIndex, 1);
}

void TestIdentityFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("town");
    QTest::addColumn<int>("countryIndex");

    // Fields past the end of a short file keep dupre()'s values, so the town stays "Lyon" and the
    // index stays 1.
    QTest::newRow("three lines fill three fields, the rest is kept")
        << QByteArray("Cabinet Martin\r\n1 rue Haute\r\nBP 12\r\n") << "Cabinet Martin" << "Lyon" << 1;
    // A bare LF also ends a line; the fifth line is the town.
    QTest::newRow("LF alone") << QByteArray("A\nB\nC\nD\nParis\nT\nF\nE\n\nTaux.txt\n 0 \n") << "A" << "Paris" << 0;
    // The byte count 12 is given because the data holds a NUL. Each byte of the first line becomes
    // one character of the name (0x80 as €, 0x9F as Ÿ), and the town is kept.
    QTest::newRow("binary junk never crashes")
        << QByteArray("\x00\xff\xfe\x01\x80\x9f\r\n\x1b[2J\r\n", 12) << QString::fromUtf16(u"\u0000\u00ff\u00fe\u0001\u20ac\u0178", 6)
        << "Lyon" << 1;
    // An index line that is not a number gives 0, not dupre()'s 1.
    QTest::newRow("a junk index reads as 0") << QByteArray("N\r\n\r\n\r\n\r\nT\r\n\r\n\r\n\r\n\r\nx.txt\r\nabc\r\n")
                                              << "N" << "T" << 0;
}

void TestIdentityFile::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, town);
    QFETCH(int, countryIndex);

    QTemporaryDir dir;
    const QString path = dir.filePath(kIdentityFileName);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // dupre() is the default content the file's lines are laid over.
    const std::optional<IdentityFileContent> read = readIdentityFile(path, dupre());
    QVERIFY(read);
    QCOMPARE(read->identity.name, name);
    QCOMPARE(read->identity.town, town);
    QCOMPARE(read->countryIndex, countryIndex);
}

void TestIdentityFile::missingFileKeepsTheFields()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    // The empty string from verify() below shows that this message, with no icon, was the one
    // shown.
    prompts.expectMessage(QStringLiteral("Fichier identite.txt non trouvé"), PromptIcon::None);
    const IdentityFileContent read =
        readIdentityFileOrWarn(dir.filePath(kIdentityFileName), IdentityFileContent{}, prompts);
    QCOMPARE(prompts.verify(), QString());
    // Even with empty defaults passed in, the name comes back as this placeholder.
    QCOMPARE(read.identity.name, QStringLiteral("Remplacer par votre nom"));
}

// Read whole at every start and every run: a pipe in its place made the program wait for
// ever, a link to /dev/zero grew it without end. Neither, nor a file far larger than
// eleven short lines, is a letterhead: no value, as for a missing file.
void TestIdentityFile::onlyASmallRegularFileIsRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("a link to an endless device") << "zero";
    QTest::newRow("a file of 17 MB") << "large";
    QTest::newRow("a folder") << "folder";
}

void TestIdentityFile::onlyASmallRegularFileIsRead()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(kIdentityFileName);
    if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("large")) {
        QFile large(path);
        QVERIFY(large.open(QIODevice::WriteOnly) && large.write("Me Dupré\r\n") > 0);
        // The first line is valid and the rest is padding, so only the size can get this file
        // refused.
        QVERIFY(large.resize(17 * 1024 * 1024));
    } else {
        QVERIFY(QDir(dir.path()).mkdir(kIdentityFileName));
    }
    // No defaults are passed, so each kind must give no value at all.
    QVERIFY(!readIdentityFile(path));
}

QTEST_GUILESS_MAIN(TestIdentityFile)
#include "test_identityfile.moc"

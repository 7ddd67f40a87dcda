/*
 * Checks the program's text-file layer: Windows-1252 encoding and decoding, writeTextLines writing
 * CR LF line ends and replacing a file whole, readTextLines splitting lines, readEditedTextLines
 * reading files saved by other editors, and how reads and writes fail. Each data-driven test pairs
 * a _data slot that fills named rows with the slot of the same name that QFETCHes them, so every
 * row runs as its own case.
 */
#include "core/common/cp1252.h"
#include "core/common/textfile.h"
#include "support/filebytes.h"
#include "support/readonlyfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace moratix;
using moratix::test::bytesOf;
using moratix::test::writeBytes;

namespace {

} // namespace

class TestTextFiles : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a string with its exact bytes, and codePage checks both directions, so every
    // row must survive encoding and decoding unchanged.
    void codePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("firm name with an accent")
            << QString::fromUtf8("Me Dupré & fils") << QByteArray("Me Dupr\xe9 & fils");
        QTest::newRow("euro sign and oe ligature")
            << QString::fromUtf8("€ œ Œ") << QByteArray("\x80 \x9c \x8c");
        QTest::newRow("typographic quotes and dash")
            << QString::fromUtf8("‘’ “” – …") << QByteArray("\x91\x92 \x93\x94 \x96 \x85");
        QTest::newRow("Latin-1 letters")
            << QString::fromUtf8("Échéance ç ÿ") << QByteArray("\xc9\x63h\xe9\x61nce \xe7 \xff");
        // These code points must decode from and encode to the same byte values, so the round trip
        // in codePage holds for them too.
        QTest::newRow("unassigned bytes decode as themselves")
            << QString(QChar(0x81)) + QChar(0x8d) + QChar(0x8f) + QChar(0x90) + QChar(0x9d)
            << QByteArray("\x81\x8d\x8f\x90\x9d");
    }

    void codePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodeCp1252(text), bytes);
        QCOMPARE(decodeCp1252(bytes), text);
    }

    // Each character with no byte in the code page becomes a single '?': "a→b ł" has five
    // characters and gives five bytes, two of them '?'.
    void characterOutsideTheCodePageBecomesQuestionMark()
    {
        QCOMPARE(encodeCp1252(QString::fromUtf8("a→b ł")), QByteArray("a?b ?"));
    }

    // The writer must end every line with CR LF, the last one included, write an empty string as
    // an empty line, and encode in Windows-1252; reading back must give the list exactly.
    void writtenWithCrLfAndReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("identite.txt"));
        const QStringList lines{QString::fromUtf8("Me Dupré & fils"), QString(),
                                QString::fromUtf8("Frais : 12 €, œuvre")};
        QVERIFY(writeTextLines(path, lines));
        QCOMPARE(bytesOf(path),
                 QByteArray("Me Dupr\xe9 & fils\r\n\r\nFrais : 12 \x80, \x9cuvre\r\n"));
        QCOMPARE(readTextLines(path), std::optional<QStringList>(lines));
    }

    // An empty list gives a zero-byte file, and reading it gives an empty list rather than
    // nullopt, which stands for a file that could not be read.
    void emptyListWritesEmptyFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vide.txt"));
        QVERIFY(writeTextLines(path, {}));
        QCOMPARE(bytesOf(path), QByteArray());
        QCOMPARE(readTextLines(path), std::optional<QStringList>(QStringList()));
    }

    // A final line end adds no line, a last line without one is still read, and empty or
    // blank-padded lines are kept as they are.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF alone") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\r\n") << QStringList{"a", "b", "c"};
        QTest::newRow("no ending on the last line") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("final ending makes no extra line") << QByteArray("a\r\n") << QStringList{"a"};
        QTest::newRow("empty line inside is kept") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
        QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("blanks are kept") << QByteArray(" a \r\n") << QStringList{" a "};
    }

    // The bytes go to disk raw through writeBytes, so the reader meets exactly the line ends of
    // the row and not those the writer would produce.
    void lineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Taux.txt"));
        QVERIFY(writeBytes(path, bytes));
        QCOMPARE(readTextLines(path), std::optional<QStringList>(lines));
    }

    // A file written with another editor: read as what it is, where readTextLines read a
    // UTF-16 table as one unreadable line and an old Mac one as its first line only.
    void editedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");

        const QString text = QString::fromUtf8("01/01/2020;3,5\r\n01/07/2020;€\r\n");
        QByteArray le("\xFF\xFE");
        QByteArray be("\xFE\xFF");
        // Builds UTF-16 by hand after its byte-order mark: '€' (U+20AC) becomes AC 20 in le and 20
        // AC in be.
        for (const QChar c : text) {
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        const QStringList two{"01/01/2020;3,5", QString::fromUtf8("01/07/2020;€")};
        QTest::newRow("UTF-16, little end first, with its mark") << le << two;
        QTest::newRow("UTF-16, big end first, with its mark") << be << two;
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << two;
        // Without a mark the bytes are read as Windows-1252, so the single byte after the
        // semicolon must come back as '€'.
        QTest::newRow("Windows-1252 without a mark") << QByteArray("01/01/2020;3,5\r\n01/07/2020;\x80\r\n") << two;
        // A lone CR also ends a line, and two CRs in a row keep the empty line between them.
        QTest::newRow("CR alone") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("CR alone, CR LF and LF mixed") << QByteArray("a\rb\r\nc\nd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("empty line between CRs kept") << QByteArray("a\r\rb") << QStringList{"a", "", "b"};
    }

    // Same bytes-on-disk approach as lineEnds, but through readEditedTextLines.
    void editedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FrancePro.txt"));
        QVERIFY(writeBytes(path, bytes));
        QCOMPARE(readEditedTextLines(path), std::optional<QStringList>(lines));
    }

    // A file that does not exist gives nullopt, which is what tells it apart from an empty file.
    void missingFileGivesNoLines()
    {
        QTemporaryDir dir;
        QVERIFY(!readTextLines(dir.filePath(QStringLiteral("absent.txt"))).has_value());
    }

    // The old file is longer than the new content, so any byte of it left after the first line
    // would show up in the comparison.
    void replacesTheWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Taux.txt"));
        QVERIFY(writeBytes(path, QByteArray("01/01/2020;3,5\r\n01/07/2020;3,15\r\n01/01/2021;3,14\r\n")));
        QVERIFY(writeTextLines(path, {QStringLiteral("01/01/2024;8,01")}));
        QCOMPARE(bytesOf(path), QByteArray("01/01/2024;8,01\r\n"));
        // No temporary file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Taux.txt"});
    }

    // Writing into a folder that does not exist must return false.
    void missingFolderIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(!writeTextLines(dir.filePath(QStringLiteral("absent/Taux.txt")), {QStringLiteral("x")}));
    }

    // The old file must keep its exact bytes and stay alone in the folder when the write is
    // refused.
    void readOnlyFolderKeepsTheOldFile()
    {
#ifndef Q_OS_UNIX
        QSKIP("folder permissions are tested on Unix only");
#else
        test::ReadOnlyFolder readOnly;
        const QString folder = readOnly.path();
        const QString path = readOnly.filePath(QStringLiteral("Taux.txt"));
        const QByteArray old("01/01/2020;3,5\r\n");
        QVERIFY(writeBytes(path, old));
        // The file itself stays writable: only writing it in place could change it, and
        // that would leave half a file after a crash.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        QVERIFY(readOnly.lock());
        const bool written =
            readOnly.asNobody([&] { return writeTextLines(path, {QStringLiteral("01/01/2024;8,01")}); });

        QVERIFY(!written);
        QCOMPARE(bytesOf(path), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Taux.txt"});
#endif
    }
};

// Builds main with a QCoreApplication and runs every private slot of the class in turn.
QTEST_GUILESS_MAIN(TestTextFiles)
#include "test_textfiles.moc"

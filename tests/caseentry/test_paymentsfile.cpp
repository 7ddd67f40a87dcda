/*
 * Checks readPaymentsFile on files as a spreadsheet or a bank writes them. Each row's bytes are
 * written to versements.csv in a temporary folder, unless the row asks for no file or for a
 * folder, and the file is then read with kMaxPayments and kBounds. accepted() must be true exactly
 * when no refusal is expected. The refusal text is compared with its %1 replaced by the path in
 * native form. The lines taken are compared through describe, as in the paste tests.
 */
#include "core/caseentry/paymentsfile.h"

#include "support/filebytes.h"
#include "support/paymentlines.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::describe;
using moratix::test::dmy;

namespace {

// The same date window as the paste tests, so "15/03/2019" in the refused-lines row is out of
// range.
const PasteDateBounds kBounds{dmy("01/01/2020"), dmy("31/12/2025")};

// What a Windows spreadsheet saves as "Unicode text": UTF-16, little end first, marked.
QByteArray utf16Marked(const QString &text)
{
    // Two mark bytes, then each UTF-16 unit's two bytes as the QString holds them in memory;
    // size() counts those units, hence the doubling.
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

} // namespace

class TestPaymentsFile : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
};

// A file as a spreadsheet or a bank saves it, and what comes of it: the lines taken, or
// what the user is told, the file named by `%1`. "<missing>" is no file at all, "<folder>"
// a folder in its place.
void TestPaymentsFile::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("refusal");

    // Valid UTF-8 without a mark is read as UTF-8, and the currency sign after the amount is
    // dropped.
    QTest::newRow("UTF-8 without a mark")
        << QByteArray("Date;Montant;Libell\xC3\xA9\n15/03/2024;-1 234,56 \xE2\x82\xAC;Loyer \xC3\xA9t\xC3\xA9\n")
        << QStringList{"15/03/2024 -1234.56 Loyer été"} << QString();
    QTest::newRow("UTF-8 with its mark, CRLF")
        << QByteArray("\xEF\xBB\xBF" "Date\tMontant\tLibell\xC3\xA9\r\n01/02/2024\t-10\tA\r\n02/02/2024\t20\tB\r\n")
        << QStringList{"01/02/2024 -10 A", "02/02/2024 20 B"} << QString();
    // Bytes that are not valid UTF-8 are read as Windows-1252, as the expected "Chèque été" shows.
    QTest::newRow("Windows-1252, é and €")
        << QByteArray("Date;Montant;Libell\xE9\r\n15/03/2024;-1 234,56 \x80;Ch\xE8que \xE9t\xE9\r\n")
        << QStringList{"15/03/2024 -1234.56 Chèque été"} << QString();
    QTest::newRow("UTF-16 with its mark")
        << utf16Marked(QStringLiteral("Date\tMontant\tLibellé\r\n01/02/2024\t-5\tCrédit été\r\n"))
        << QStringList{"01/02/2024 -5 Crédit été"} << QString();
    // The debit and credit columns work as in a pasted bank export: the debit becomes negative.
    QTest::newRow("bank export, debit and credit")
        << QByteArray("Date op\xE9ration;Libell\xE9;D\xE9" "bit;Cr\xE9" "dit\r\n02/01/2024;VIR LOYER;750,00;\r\n"
                      "05/01/2024;REMBT;;12,30\r\n")
        << QStringList{"02/01/2024 -750 VIR LOYER", "05/01/2024 12.3 REMBT"} << QString();

    // Refused lines keep the whole file out, and each one is listed under a first line naming the
    // file.
    QTest::newRow("refused lines, each named")
        << QByteArray("15/03/2019;-5\r\n31/02/2024;-6\r\n01/03/2024;abc\r\n")
        << QStringList{}
        << QStringLiteral("Aucun versement du fichier %1 n'a été ajouté :\n"
                          "Ligne 1 : date hors des dates du calcul « 15/03/2019 »\n"
                          "Ligne 2 : date illisible « 31/02/2024 »\n"
                          "Ligne 3 : montant illisible « abc »");
    // A header-only file is reported under the same "n'a été ajouté" line, not as an empty file.
    QTest::newRow("header only") << QByteArray("Date;Montant\r\n") << QStringList{}
                                 << QStringLiteral("Aucun versement du fichier %1 n'a été ajouté :\n"
                                                   "Le fichier ne contient que la ligne des titres de colonnes.");
    // An empty file and one holding only a mark and blank lines give the same "est vide" message.
    QTest::newRow("empty") << QByteArray() << QStringList{}
                           << QStringLiteral("Le fichier de versements %1 est vide.");
    QTest::newRow("blank lines only") << QByteArray("\xEF\xBB\xBF \r\n\r\n") << QStringList{}
                                      << QStringLiteral("Le fichier de versements %1 est vide.");
    // One byte over kMaxPaymentsFileBytes is enough to refuse the file; the content is never read.
    QTest::newRow("too big") << QByteArray(kMaxPaymentsFileBytes + 1, ';') << QStringList{}
                             << QStringLiteral("Le fichier de versements %1 est trop gros (4 Mo au plus).");
    QTest::newRow("missing") << QByteArray("<missing>") << QStringList{}
                             << QStringLiteral("Le fichier de versements %1 est introuvable.");
    QTest::newRow("a folder") << QByteArray("<folder>") << QStringList{}
                              << QStringLiteral("Impossible de lire le fichier de versements %1 : ce n'est pas un "
                                                "fichier ordinaire.");
}

void TestPaymentsFile::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QString, refusal);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("versements.csv"));
    // "<folder>" makes a folder at the file's path, so the read finds something that is not an
    // ordinary file.
    if (bytes == "<folder>")
        QVERIFY(QDir().mkpath(path));
    else if (bytes != "<missing>")
        QVERIFY(test::writeBytes(path, bytes));

    const PaymentsFileReading file = readPaymentsFile(path, kMaxPayments, kBounds);
    QCOMPARE(file.accepted(), refusal.isEmpty());
    if (!refusal.isEmpty())
        QCOMPARE(file.refusal(), refusal.arg(QDir::toNativeSeparators(path)));
    // Checked in every row: a refused file must bring in no lines.
    QCOMPARE(describe(file.payments.lines, static_cast<int>(file.payments.lines.size())), lines);
}

QTEST_GUILESS_MAIN(TestPaymentsFile)
#include "test_paymentsfile.moc"

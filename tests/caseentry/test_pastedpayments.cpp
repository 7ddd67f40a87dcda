/*
 * Feeds pasted text to readPastedPayments and checks two things: the lines it takes, each written
 * as "date amount label" through describe, and the refusals it returns in order. The other tests
 * cover the room limit, a copied grid line read back, looksLikePayments deciding whether Ctrl+V
 * text counts as payments, and refusedPaymentsMessage cutting a long refusal list. Each `_data`
 * function builds named rows that its test slot reads back with QFETCH. Every read here uses the
 * same date window, kBounds.
 */
#include "core/caseentry/pastedpayments.h"

#include "support/paymentlines.h"

#include <QtTest>

using namespace moratix;
using moratix::test::describe;
using moratix::test::dmy;

namespace {

// Reads outside this window are refused with "date hors des dates du calcul", as 01/05/2019 is in
// the row listing every refusal.
const PasteDateBounds kBounds{dmy("01/01/2020"), dmy("31/12/2025")};

// Describes every taken line; the count comes from the vector itself, so no line is left out of
// the comparison.
QStringList taken(const PastedPayments &pasted)
{
    // describe takes an int count, hence the cast from the vector's size_t.
    return describe(pasted.lines, static_cast<int>(pasted.lines.size()));
}

} // namespace

class TestPastedPayments : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void roomLimitsTheCount();
    void copiedLineReadsBack();
    void paymentsOrOneValue_data();
    void paymentsOrOneValue();
    void refusalsShownInAMessage_data();
    void refusalsShownInAMessage();
};

void TestPastedPayments::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("refusals");

    // Comma decimals and space thousands read back as a plain dot number: "-1 234,56" gives
    // -1234.56. The blank line between the two payments is skipped, not refused.
    QTest::newRow("tabs, date amount label")
        << "15/03/2024\t-1 234,56\tLoyer mars\n\n16/04/2024\t200\tFrais\n"
        << QStringList{"15/03/2024 -1234.56 Loyer mars", "16/04/2024 200 Frais"} << QStringList{};
    // "1/4/24" is padded and its two-digit year widened to 01/04/2024, and the year-first form is
    // read too. CRLF endings leave no stray character in the amount.
    QTest::newRow("semicolons, no label, CRLF")
        << "1/4/24;-50,5\r\n2024-05-02;-1234.56\r\n" << QStringList{"01/04/2024 -50.5", "02/05/2024 -1234.56"}
        << QStringList{};
    // As the expected lines show, with both marks the last one is the decimal mark ("1.234,56" and
    // "-1,234.56"). "0.125" and "1234.567" read as decimals, while two dot groups in "1.234.567"
    // are thousands. A lone "1.234" is refused as ambiguous in the refusals row below. Currency
    // words and signs, a plus sign and a no-break space are dropped.
    QTest::newRow("currency and thousand points")
        << "01/02/2024\t-1 234,56 €\n02/02/2024\t1.234,56\n03/02/2024\t-1,234.56\n04/02/2024\t0.125\n"
           "05/02/2024\t1234.567\n06/02/2024\t+1\u00a0000,00 EUR\n07/02/2024\t1.234.567"
        << QStringList{"01/02/2024 -1234.56", "02/02/2024 1234.56", "03/02/2024 -1234.56", "04/02/2024 0.125",
                       "05/02/2024 1234.567", "06/02/2024 1000", "07/02/2024 1234567"}
        << QStringList{};
    // Only the first separators split the columns; a semicolon inside the label stays in it.
    QTest::newRow("label keeps the separator")
        << "01/02/2024;-10;Facture; avoir" << QStringList{"01/02/2024 -10 Facture; avoir"} << QStringList{};
    // A header row is matched by column name in any order and in any case, accents left out, and
    // it is not taken as a payment.
    QTest::newRow("header in another order, loose names")
        << "LIBELLE;Montant;Date\nLoyer;-500;01/06/2024\n" << QStringList{"01/06/2024 -500 Loyer"}
        << QStringList{};
    // A debit column amount is stored negative and a credit positive, so 750,00 under "Débit"
    // becomes -750. A debit already written negative (-8,00) stays -8. "Date valeur" is not taken;
    // the date kept is the first one.
    QTest::newRow("bank export, debit and credit")
        << "Date opération\tDate valeur\tLibellé\tDébit\tCrédit\n"
           "02/01/2024\t03/01/2024\tVIR LOYER\t750,00\t\n"
           "05/01/2024\t05/01/2024\tREMBT\t\t12,30\n"
           "06/01/2024\t06/01/2024\tCB\t-8,00\t\n"
        << QStringList{"02/01/2024 -750 VIR LOYER", "05/01/2024 12.3 REMBT", "06/01/2024 -8 CB"} << QStringList{};

    // One refused line keeps every line out, so the valid first line is not taken either. Line
    // numbers count blank lines: the empty fifth line makes 01/05/2019 "Ligne 6". When the amount
    // is missing, the quote is the whole line.
    QTest::newRow("every refused line, nothing taken")
        << "01/01/2024\t-10\n31/02/2024\t-20\n01/03/2024\tabc\n01/04/2024\t1.234\n\n01/05/2019\t-5\n"
           "01/06/2024\t0\n01/07/2024\n"
        << QStringList{}
        << QStringList{"Ligne 2 : date illisible « 31/02/2024 »", "Ligne 3 : montant illisible « abc »",
                       "Ligne 4 : montant ambigu (point des milliers ou des décimales ?) « 1.234 »",
                       "Ligne 6 : date hors des dates du calcul « 01/05/2019 »", "Ligne 7 : montant nul « 0 »",
                       "Ligne 8 : montant manquant « 01/07/2024 »"};
    // Thousands groups other than three digits, or commas used as repeated group marks, make the
    // amount unreadable, not ambiguous.
    QTest::newRow("malformed thousands")
        << "01/01/2024;-1.23.456\n01/01/2024;1,2,3\n01/01/2024;12,34,56" << QStringList{}
        << QStringList{"Ligne 1 : montant illisible « -1.23.456 »", "Ligne 2 : montant illisible « 1,2,3 »",
                       "Ligne 3 : montant illisible « 12,34,56 »"};
    // Bank-row refusals quote the raw line with its separators, empty columns included.
    QTest::newRow("bank line with both or neither")
        << "Date;Débit;Crédit\n02/01/2024;5;6\n03/01/2024;;\n" << QStringList{}
        << QStringList{"Ligne 2 : débit et crédit à la fois « 02/01/2024;5;6 »",
                       "Ligne 3 : ni débit ni crédit « 03/01/2024;; »"};
    // A space alone does not separate columns, so a date and an amount split only by a space are
    // refused as a whole.
    QTest::newRow("no separator") << "01/01/2024 -10" << QStringList{}
                                  << QStringList{
                                         "Ligne 1 : ni tabulation ni point-virgule entre les colonnes « 01/01/2024 -10 »"};
    // Whitespace-only text and header-only text each give a single refusal with no line number.
    QTest::newRow("nothing") << " \n\n" << QStringList{}
                             << QStringList{"Le texte collé ne contient aucun versement."};
    QTest::newRow("header only") << "Date;Montant\n" << QStringList{}
                                 << QStringList{"Le texte collé ne contient que la ligne des titres de colonnes."};
}

void TestPastedPayments::read()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, refusals);

    // kMaxPayments is passed as the room left, the most lines the paste may bring in.
    const PastedPayments pasted = readPastedPayments(text, kMaxPayments, kBounds);
    QCOMPARE(pasted.refusals, refusals);
    QCOMPARE(taken(pasted), lines);
}

void TestPastedPayments::roomLimitsTheCount()
{
    QString text;
    // One line more than the room; the message below gives 951 and 950, the values this count and
    // the room take here.
    for (int i = 0; i < kMaxPayments + 1; ++i)
        text += QStringLiteral("01/01/2024\t-1\n");
    // Too many lines are refused all together rather than cut to the room: nothing is taken.
    const PastedPayments tooMany = readPastedPayments(text, kMaxPayments, kBounds);
    QVERIFY(tooMany.lines.empty());
    QCOMPARE(tooMany.refusals, QStringList{QStringLiteral("Le texte collé compte 951 versements : la grille ne "
                                                          "peut plus en recevoir que 950 (950 lignes au plus).")});

    // With room 1, two lines are refused; the bracket still gives the grid's 950 lines, not the
    // room passed.
    QCOMPARE(readPastedPayments(QStringLiteral("01/01/2024\t-1\n01/01/2024\t-2"), 1, kBounds).refusals,
             QStringList{QStringLiteral("Le texte collé compte 2 versements : la grille ne peut plus en recevoir "
                                        "que 1 (950 lignes au plus).")});
}

// The grid copies a line with its amount as shown: the paste takes it back as it was.
void TestPastedPayments::copiedLineReadsBack()
{
    // The amount is given as the grid shows it, with a leading space, a plus sign and a thousands
    // space, and is read back as 1234.56.
    const QString copied = pastedPaymentLine(QStringLiteral("15/03/2024"), QStringLiteral(" +1 234,56"),
                                             QStringLiteral("Frais"));
    QCOMPARE(taken(readPastedPayments(copied, 1, kBounds)), QStringList{"15/03/2024 1234.56 Frais"});
}

// What Ctrl+V in an open cell takes for payments rather than for the cell's text.
void TestPastedPayments::paymentsOrOneValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("payments");

    // A single value with no column separator, even a date or an amount, is left for the cell.
    QTest::newRow("one date") << "15/03/2024" << false;
    QTest::newRow("one amount") << "-1 234,56" << false;
    // A semicolon alone does not make payments when the text holds no date before it.
    QTest::newRow("a label with a semicolon") << "Facture; avoir" << false;
    QTest::newRow("a dated line with tabs") << "15/03/2024\t-10\tLoyer" << true;
    QTest::newRow("a dated line with semicolons, year first") << "2024-03-15;-10" << true;
    // A line shaped as a dated payment counts even when its date would later be refused.
    QTest::newRow("a mistyped date is still a line") << "31/02/2024;-10\n" << true;
    // Two non-blank lines count as payments whatever they hold, and the read then refuses them one
    // by one.
    QTest::newRow("two lines, whatever they hold") << "a\nb" << true;
    // Blank lines around a single value do not make it more than one line.
    QTest::newRow("one line between blank ones") << "\n-10\n\n" << false;
}

void TestPastedPayments::paymentsOrOneValue()
{
    QFETCH(QString, text);
    QFETCH(bool, payments);
    QCOMPARE(looksLikePayments(text), payments);
}

// A long export's refusals are cut to what a message box holds, with the count of the rest;
// a single line left over is shown rather than counted.
void TestPastedPayments::refusalsShownInAMessage_data()
{
    QTest::addColumn<int>("refused");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("message");

    // A shown count of -1 sets no limit: every refusal is listed.
    QTest::newRow("all asked for") << 4 << -1 << "Refusé :\nL1\nL2\nL3\nL4";
    QTest::newRow("as many as shown") << 2 << 2 << "Refusé :\nL1\nL2";
    // With 3 refusals and 2 shown, the single one left over is listed instead of an "… et 1 autre"
    // line.
    QTest::newRow("one over is shown") << 3 << 2 << "Refusé :\nL1\nL2\nL3";
    // With 4 refused and 2 shown, the remaining 2 are only counted.
    QTest::newRow("more are counted") << 4 << 2 << "Refusé :\nL1\nL2\n… et 2 autres lignes refusées.";
}

void TestPastedPayments::refusalsShownInAMessage()
{
    QFETCH(int, refused);
    QFETCH(int, shown);
    QFETCH(QString, message);
    QStringList refusals;
    // Refusals are numbered L1, L2 and so on, so the order kept in the message can be checked.
    for (int i = 1; i <= refused; ++i)
        refusals << QStringLiteral("L%1").arg(i);
    QCOMPARE(refusedPaymentsMessage(QStringLiteral("Refusé :"), refusals, shown), message);
}

QTEST_GUILESS_MAIN(TestPastedPayments)
#include "test_pastedpayments.moc"

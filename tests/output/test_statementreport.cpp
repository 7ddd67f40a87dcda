/*
 * Writes statements to PDF with writeStatementPdf and reads them back through the external
 * pdftotext tool, either as laid-out text or as word boxes placed in points. statement() builds
 * the shared input: a letterhead, a case name, an initial amount, and n interest stretches each
 * followed by a payment. The tests check the printed content, that the letterhead needs a firm
 * name, the header on each page, the running interest column and the order of terms and notes.
 * They also check the title of each layout, the fitting of long titles, the 15 mm margins, figures
 * too wide for their column, and the failure on an unwritable path.
 */
#include "core/statement/reporttemplate.h"
#include "reports/statementreport.h"
#include "reports/titlefit.h"

#include "support/testvalues.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;

namespace {

// A statement of `interestLines` stretches, each followed by a payment.
ResultTables statement(int interestLines, bool withName = true)
{
    ResultTables t;
    GlobalRow &g = t.global;
    g.nom = QStringLiteral("Cabinet Dupré & Associés");
    g.adresse1 = QStringLiteral("12 rue de la Paix");
    g.adresse2 = QStringLiteral("75002 Paris");
    g.telephone = QStringLiteral("01 23 45 67 89");
    g.email = QStringLiteral("contact@dupre.example");
    g.nomDossier = withName ? QStringLiteral("SARL Martin contre Durand") : QString();
    // The totals are set outright, not summed from the lines, so the PDF prints exactly these
    // figures for them.
    g.montant = moratix::test::dec(15000);
    g.solde = moratix::test::dec(16234.56);
    g.cumulInterets = moratix::test::dec(1234.56);
    g.dateJugement = QStringLiteral("15/03/2021");
    g.dateDebutCalcul = QStringLiteral("01/02/2020");
    g.dateEcheance = QStringLiteral("31/12/2024");
    g.anatocisme = QStringLiteral("Oui");
    g.affectation = QStringLiteral("Non");
    DetailRow first;
    first.dateDebut = test::dmy("01/02/2020");
    first.libelle = QStringLiteral("Montant Initial");
    first.montant = moratix::test::dec(15000);
    // Kinds are given as plain numbers; across these tests, 1 is the initial amount, 5 an interest
    // stretch, 4 a payment or supplement and 3 a capitalisation.
    first.typeInfo = 1;
    t.detail.push_back(first);
    Date day = test::dmy("01/02/2020");
    for (int i = 0; i < interestLines; ++i) {
        DetailRow r;
        r.dateDebut = day;
        // Each stretch covers 30 days, ending 29 days after its start. The first runs from
        // 01/02/2020 to 01/03/2020, since February 2020 has 29 days, and its payment falls on the
        // next day.
        r.dateFin = day.plusDays(29);
        r.libelle = QStringLiteral("Intérêts");
        r.jours = 30;
        // The amount falls by 100 after each payment and the cumulative interest grows by 38,84
        // per stretch. With three stretches the second amount is 14 900,00 and the last cumulative
        // is 116,52.
        r.montant = moratix::test::dec(15000 - 100.0 * i);
        r.taux = moratix::test::dec(3.15);
        r.interets = moratix::test::dec(38.84);
        r.cumulInterets = moratix::test::dec(38.84 * (i + 1));
        r.typeInfo = 5;
        t.detail.push_back(r);
        DetailRow p;
        p.dateDebut = day.plusDays(30);
        // Only the first payment has the long label, so n stretches give n - 1 "Versement" lines,
        // as headerOnEveryPage counts.
        p.libelle = i == 0 ? QStringLiteral("Frais de signification d'huissier de justice") : QStringLiteral("Versement");
        p.montant = moratix::test::dec(-100);
        p.typeInfo = 4;
        t.detail.push_back(p);
        day = day.plusDays(30);
    }
    return t;
}

QString pdfText(const QString &path)
{
    QProcess p;
    // -layout keeps each row's cells on one line in column order, and "-" sends the text to
    // standard output. If pdftotext fails or runs past 30 seconds, the text is empty and every
    // contains check fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of the first page as pdftotext places them, in points from the page's left edge.
struct PlacedWord {
    QString text;
    double left = 0, right = 0, top = 0;
};

std::vector<PlacedWord> firstPageWords(const QString &path, double *pageWidth)
{
    QProcess p;
    // -bbox gives each word's box, and -f 1 -l 1 keeps to the first page.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             path, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    *pageWidth = QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(html).captured(1).toDouble();
    std::vector<PlacedWord> words;
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"[-0-9.]+\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(4);
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        // &amp; is decoded last, so an escaped entity such as "&amp;lt;" ends as "&lt;" rather
        // than "<".
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({text, m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

} // namespace

class TestStatementReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pdfHoldsTheStatement();
    void noLetterheadBeforeTheFirmIsNamed_data();
    void noLetterheadBeforeTheFirmIsNamed();
    void headerOnEveryPage();
    void runningInterestColumn_data();
    void runningInterestColumn();
    void termsAndNotesUnderTheTotals_data();
    void termsAndNotesUnderTheTotals();
    void templatesSayWhatWasComputed_data();
    void templatesSayWhatWasComputed();
    void titleFitsItsWidth_data();
    void titleFitsItsWidth();
    void everyWordWithinTheMargins_data();
    void everyWordWithinTheMargins();
    void wideFiguresPrintedWhole_data();
    void wideFiguresPrintedWhole();
    void unwritablePathFails();
};

void TestStatementReport::initTestCase()
{
    // Skipping in initTestCase skips the whole class, including the tests that never call
    // pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
}

void TestStatementReport::pdfHoldsTheStatement()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.pdf"));
    QString error;
    // The print date is passed in, so the "Édité le" line is fixed. Three stretches fit on one
    // page, hence "Page 1 / 1".
    QVERIFY2(writeStatementPdf(path, statement(3), statementLayoutNamed(QStringLiteral("Moratix")), test::dmy("13/12/2026"), &error),
             qPrintable(error));
    const QString text = pdfText(path);
    for (const char *expected :
         {"Cabinet Dupré & Associés", "12 rue de la Paix", "Calcul des intérêts au taux légal",
          "SARL Martin contre Durand", "15 000,00 €", "15/03/2021", "01/02/2020", "31/12/2024",
          "Total des intérêts :", "1 234,56 €", "Solde :", "16 234,56 €", "14 900,00", "3,15", "38,84", "116,52",
          "-100,00", "Frais de signification", "Édité le dimanche 13 décembre 2026", "Page 1 / 1"}) {
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + "\n" + text));
    }
    // Without the letterhead the firm is not named.
    QVERIFY(writeStatementPdf(path, statement(3), statementLayoutNamed(QStringLiteral("MoratixSansEntete")), test::dmy("13/12/2026")));
    QVERIFY(!pdfText(path).contains(QStringLiteral("Cabinet Dupré")));
}

void TestStatementReport::noLetterheadBeforeTheFirmIsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the hint of a new installation") << "Remplacer par votre nom";
    QTest::newRow("the hint between blanks") << "  Remplacer par votre nom ";
    QTest::newRow("an emptied name") << "";
    QTest::newRow("blanks only") << "   ";
}

// The address and the telephone are typed, the name is not: no letterhead at all.
void TestStatementReport::noLetterheadBeforeTheFirmIsNamed()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.pdf"));
    ResultTables tables = statement(3);
    // Each name is the placeholder or blank once trimmed. Even with the address, telephone and
    // email filled in, none of them may appear, while the title still does.
    tables.global.nom = name;
    QVERIFY(writeStatementPdf(path, tables, statementLayoutNamed(QStringLiteral("Moratix")), test::dmy("13/12/2026")));
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Calcul des intérêts au taux légal")), qPrintable(text));
    for (const char *absent : {"Remplacer", "12 rue de la Paix", "01 23 45 67 89", "contact@dupre.example"})
        QVERIFY2(!text.contains(QString::fromUtf8(absent)), qPrintable(QString::fromUtf8(absent) + "\n" + text));
}

void TestStatementReport::headerOnEveryPage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    const ResultTables tables = statement(60);
    QVERIFY(writeStatementPdf(path, tables, statementLayoutNamed(QStringLiteral("Moratix")), test::dmy("13/12/2026")));
    // A report built from the same tables, layout and date gives the A4 page count. 60 stretches
    // make 121 lines, and the test needs at least three pages.
    const int pages = StatementReport(tables, statementLayoutNamed(QStringLiteral("Moratix")), test::dmy("13/12/2026")).pageCountA4();
    QVERIFY(pages >= 3);
    const QString text = pdfText(path);
    // The column header is repeated at the top of each page, so "Cumul intérêts" appears once per
    // page and nowhere else.
    QCOMPARE(text.count(QStringLiteral("Cumul intérêts")), pages);
    QVERIFY(text.contains(QStringLiteral("Page %1 / %1").arg(pages)));
    // Every line of the statement is there, none lost at a page break.
    QCOMPARE(text.count(QStringLiteral("Versement")), 59);
}

void TestStatementReport::runningInterestColumn_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("lineEnd"); // what the row's line ends with, blanks run together
    QTest::newRow("initial amount: none of its own") << "Montant Initial" << "10 000,00";
    QTest::newRow("interest stretch") << "Intérêts" << "198,36 198,36";
    QTest::newRow("supplement: carried on") << "Frais d'huissier" << "500,00 198,36";
    QTest::newRow("payment that cleared it") << "Virement" << "-1 000,00 0,00";
    QTest::newRow("capitalisation: left empty") << "Capitalisation" << "9 698,36";
}

// A supplement, a payment set against all the unpaid interest, then a capitalisation.
void TestStatementReport::runningInterestColumn()
{
    QFETCH(QString, label);
    QFETCH(QString, lineEnd);
    // statement(0) keeps only the initial amount row, raised here to 10 000,00.
    ResultTables t = statement(0);
    auto row = [](const char *date, const char *text, double amount, double cumul, int kind) {
        DetailRow r;
        r.dateDebut = test::dmy(QString::fromLatin1(date));
        r.libelle = QString::fromUtf8(text);
        r.montant = test::dec(amount);
        r.cumulInterets = test::dec(cumul);
        r.typeInfo = kind;
        return r;
    };
    t.detail[0].montant = test::dec(10000);
    // The given interest matches 181 days at 4 % on 10 000,00: 10 000 × 0,04 × 181 / 365 =
    // 198,356, shown as 198,36.
    DetailRow interest = row("01/01/2021", "Intérêts", 10000, 198.36, 5);
    interest.dateFin = test::dmy("30/06/2021");
    interest.jours = 181;
    interest.taux = test::dec(4);
    interest.interets = test::dec(198.36);
    t.detail.push_back(interest);
    t.detail.push_back(row("01/07/2021", "Frais d'huissier", 500, 198.36, 4));
    t.detail.push_back(row("01/07/2021", "Virement", -1000, 0, 4));
    // The capitalised amount is 10 000 + 500 - 1 000 + 198,36 = 9 698,36, and its cumulative cell
    // stays empty.
    t.detail.push_back(row("31/12/2021", "Capitalisation", 9698.36, 0, 3));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("events.pdf"));
    QVERIFY(writeStatementPdf(path, t, statementLayoutNamed(QStringLiteral("Moratix")), test::dmy("13/12/2026")));
    const QStringList lines = pdfText(path).split(QLatin1Char('\n'));
    QString found;
    // The last line holding the label wins. Lines with "Cumul" are skipped so that the header,
    // which also holds "Intérêts", is never taken, and runs of whitespace become single spaces
    // before comparing the line's end.
    for (const QString &line : lines)
        if (line.contains(label) && !line.contains(QStringLiteral("Cumul")))
            found = line.trimmed().replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    QVERIFY2(found.endsWith(lineEnd), qPrintable(found));
}

void TestStatementReport::termsAndNotesUnderTheTotals_data()
{
    QTest::addColumn<int>("interestLines"); // 40 take the statement over two pages
    QTest::addColumn<bool>("l211");

    QTest::newRow("short statement, majoration and rate changes") << 3 << false;
    QTest::newRow("L211-18 steps, long statement over pages") << 40 << true;
}

// What the statement was computed with, and its rate notes, follow the totals, in order,
// and nothing of them is lost at a page break.
void TestStatementReport::termsAndNotesUnderTheTotals()
{
    QFETCH(int, interestLines);
    QFETCH(bool, l211);
    ResultTables t = statement(interestLines);
    GlobalRow &g = t.global;
    g.tableTaux = QStringLiteral("Taux de refinancement de la BCE");
    g.tauxAjoute = test::dec(1.5);
    g.tauxMultiplie = test::dec(2);
    if (l211) {
        g.dateFoisUnEtDemi = QStringLiteral("16/05/2021");
        g.dateFoisDeux = QStringLiteral("16/07/2021");
    } else {
        g.majorationPoints = test::dec(5);
        g.dateMajoration = QStringLiteral("16/05/2021");
    }
    g.capitalisation = QStringLiteral("à la date anniversaire");
    g.dateCapitalisation = QStringLiteral("01/02/2021");
    g.notesTaux = QStringLiteral(
        "Aucun taux avant le 01/01/2021 dans la table : le taux de 4,00 % est appliqué du 01/02/2020 au 31/12/2020.\n"
        "Dernier taux connu de la table : 2,40 %, taux supposé inchangé depuis le 17/06/2026.");
    g.tauxVerifies = QStringLiteral("Taux vérifiés le 13/12/2026 (BCE : dernière décision, taux du 17/06/2026)");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("terms.pdf"));
    QVERIFY(writeStatementPdf(path, t, statementLayoutNamed(QStringLiteral("Moratix")), test::dmy("13/12/2026")));
    // Without -layout, a wrapped note reads as its lines one after the other.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    // simplified joins wrapped note lines and page breaks with single spaces, so each expected
    // sentence can be found whole.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    // The L211-18 dates replace the majoration line, and the majoration points print with a sign
    // and two decimals.
    const QString majoration = l211
        ? QStringLiteral("Article L211-18 : taux × 1,5 à partir du 16/05/2021, taux × 2 à partir du 16/07/2021")
        : QStringLiteral("Majoration : +5,00 % à partir du 16/05/2021");
    const QStringList expected{
        QStringLiteral("Solde :"),
        QStringLiteral("Table des taux : Taux de refinancement de la BCE"),
        QStringLiteral("Ajouté aux taux : +1,50 %"),
        QStringLiteral("Taux multipliés par : 2,00"),
        majoration,
        QStringLiteral("Capitalisation des intérêts : à la date anniversaire, la première le 01/02/2021"),
        QStringLiteral("Taux vérifiés le 13/12/2026 (BCE : dernière décision, taux du 17/06/2026)"),
        QStringLiteral("Aucun taux avant le 01/01/2021 dans la table : le taux de 4,00 % est appliqué du 01/02/2020 "
                       "au 31/12/2020."),
        QStringLiteral("Dernier taux connu de la table : 2,40 %, taux supposé inchangé depuis le 17/06/2026.")};
    qsizetype at = 0;
    // Each sentence is searched from the end of the previous one, so all of them must appear in
    // this order, starting at "Solde :".
    for (const QString &line : expected) {
        const qsizetype found = text.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(line + QStringLiteral("\n") + text.mid(at)));
        at = found + line.size();
    }
}

void TestStatementReport::templatesSayWhatWasComputed_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("letterhead");

    QTest::newRow("French legal rate") << "Moratix" << "Calcul des intérêts au taux légal" << true;
    QTest::newRow("Belgium") << "MoratixSansEntete2" << "Calcul des intérêts au taux légal belge" << false;
    QTest::newRow("chosen table") << "Moratix3" << "Calcul des intérêts selon la table des taux choisie" << true;
    QTest::newRow("L211-18") << "MoratixSansEntete4"
                             << "Calcul des intérêts selon l'article L211-18 du Code des assurances" << false;
}

void TestStatementReport::templatesSayWhatWasComputed()
{
    QFETCH(QString, templateName);
    QFETCH(QString, title);
    QFETCH(bool, letterhead);
    const StatementLayout layout = statementLayoutNamed(templateName);
    // Each stored name gives the title and whether the letterhead is drawn; the SansEntete names
    // carry none.
    QCOMPARE(statementTitle(layout), title);
    QCOMPARE(layout.letterhead, letterhead);
    // The name the command line prints and older files hold comes back from the layout.
    QCOMPARE(storedLayoutName(layout), templateName);
}

void TestStatementReport::titleFitsItsWidth_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("points");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a short title keeps its 14 points")
        << "Calcul des intérêts au taux légal" << 14.0 << QStringList{"Calcul des intérêts au taux légal"};
    QTest::newRow("the L211-18 title shrinks a little on one line")
        << "Calcul des intérêts selon l'article L211-18 du Code des assurances" << 13.5
        << QStringList{"Calcul des intérêts selon l'article L211-18 du Code des assurances"};
    QTest::newRow("too long for 11 points: two lines of 14")
        << "Calcul des intérêts moratoires selon l'article L211-18 du Code des assurances, après "
           "la décision de justice"
        << 14.0
        << QStringList{"Calcul des intérêts moratoires selon l'article L211-18",
                       "du Code des assurances, après la décision de justice"};
}

// On the statement's A4 page, between its margins.
void TestStatementReport::titleFitsItsWidth()
{
    QFETCH(QString, title);
    QFETCH(double, points);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("title.pdf")));
    // After setStatementPageLayout, writer.width() is the width the title has to fit.
    setStatementPageLayout(writer);
    QFont design(QStringLiteral("DejaVu Sans"));
    design.setPointSizeF(14);
    design.setBold(true);
    const double width = writer.width();
    // The design is 14 point bold, and 11 points is the smallest size allowed. The rows show a
    // one-line title shrinking toward that floor, and a title too long even at 11 points breaking
    // into two lines back at 14.
    const FittedTitle fitted = fitTitle(title, design, 11, width, &writer);
    QCOMPARE(fitted.font.pointSizeF(), points);
    QCOMPARE(fitted.lines, lines);
    for (const QString &line : fitted.lines)
        QVERIFY2(QFontMetricsF(fitted.font, &writer).horizontalAdvance(line) <= width, qPrintable(line));
}

void TestStatementReport::everyWordWithinTheMargins_data()
{
    QTest::addColumn<QString>("templateName");
    for (const char *name : {"Moratix", "Moratix2", "Moratix3", "Moratix4", "MoratixSansEntete", "MoratixSansEntete2",
                             "MoratixSansEntete3", "MoratixSansEntete4"})
        QTest::newRow(name) << name;
}

// The title and every text of the first page, as drawn in the PDF, stand between the 15 mm
// margins: the title whole, in the order of its words.
void TestStatementReport::everyWordWithinTheMargins()
{
    QFETCH(QString, templateName);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.pdf"));
    QVERIFY(writeStatementPdf(path, statement(3), statementLayoutNamed(templateName), test::dmy("13/12/2026")));
    double pageWidth = 0;
    const std::vector<PlacedWord> words = firstPageWords(path, &pageWidth);
    // An A4 page is about 595,28 points wide.
    QVERIFY(pageWidth > 590 && pageWidth < 600); // A4
    // 15 mm is 15 / 25,4 × 72 ≈ 42,52 points, less half a point of slack.
    const double margin = 15 / 25.4 * 72 - 0.5;
    QString outside;
    for (const PlacedWord &w : words)
        if (w.left < margin || w.right > pageWidth - margin)
            outside += QStringLiteral("%1 (%2 to %3) ").arg(w.text).arg(w.left).arg(w.right);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));

    QStringList drawn;
    for (const PlacedWord &w : words)
        drawn << w.text;
    const QString title = statementTitle(statementLayoutNamed(templateName));
    // Words come in reading order, so a title broken over two lines still reads whole once its
    // words are joined with spaces.
    QVERIFY2(drawn.join(QLatin1Char(' ')).contains(title), qPrintable(drawn.join(QLatin1Char(' '))));
}

void TestStatementReport::wideFiguresPrintedWhole_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("line"); // the interest line's words as drawn
    QTest::newRow("a rate over a thousand") << "1002.06" << "15000" << "01/02/2020 01/03/2020 Intérêts 30 15 000,00 1002,06 38,84 38,84";
    QTest::newRow("a rate of many places") << "-12345.123456789" << "15000"
                                           << "01/02/2020 01/03/2020 Intérêts 30 15 000,00 -12345,123456789 38,84 38,84";
    QTest::newRow("an amount in thousands of billions")
        << "3.15" << "1000000000000" << "01/02/2020 01/03/2020 Intérêts 30 1 000 000 000 000,00 3,15 38,84 38,84";
}

// A figure wider than its column widens it rather than be cut at its edge: each is drawn
// whole, apart from its neighbours.
void TestStatementReport::wideFiguresPrintedWhole()
{
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    QFETCH(QString, line);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.pdf"));
    ResultTables tables = statement(1);
    // Index 1 is the first interest stretch, just after the initial amount row.
    tables.detail[1].taux = Decimal(rate.toLatin1().constData());
    tables.detail[1].montant = Decimal(amount.toLatin1().constData());
    QVERIFY(writeStatementPdf(path, tables, statementLayoutNamed(QStringLiteral("Moratix")), test::dmy("13/12/2026")));
    double pageWidth = 0;
    const std::vector<PlacedWord> words = firstPageWords(path, &pageWidth);
    // The end date 01/03/2020 appears only on the interest row, so its word locates that row.
    // Words whose tops lie within a point of it belong to the same row.
    const auto first = std::find_if(words.begin(), words.end(), [](const PlacedWord &w) {
        return w.text == QStringLiteral("01/03/2020");
    });
    QVERIFY(first != words.end());
    std::vector<PlacedWord> row;
    for (const PlacedWord &w : words)
        if (std::abs(w.top - first->top) < 1)
            row.push_back(w);
    std::sort(row.begin(), row.end(), [](const PlacedWord &a, const PlacedWord &b) { return a.left < b.left; });
    QStringList drawn;
    for (std::size_t i = 0; i < row.size(); ++i) {
        drawn << row[i].text;
        if (i > 0)
            QVERIFY2(row[i].left > row[i - 1].right, qPrintable(row[i - 1].text + QStringLiteral(" overlaps ") + row[i].text));
    }
    // pdftotext splits a grouped amount at its spaces, so joining the words gives the expected
    // text back; rates print without grouping.
    QCOMPARE(drawn.join(QLatin1Char(' ')), line);
    const double margin = 15 / 25.4 * 72 - 0.5;
    QVERIFY(row.front().left >= margin && row.back().right <= pageWidth - margin);
}

void TestStatementReport::unwritablePathFails()
{
    QTemporaryDir dir;
    QString error;
    // The folder "missing" does not exist, so the file cannot be written.
    QVERIFY(!writeStatementPdf(dir.filePath(QStringLiteral("missing/x.pdf")), statement(1), statementLayoutNamed(QStringLiteral("Moratix")),
                               test::dmy("13/12/2026"), &error));
    QVERIFY2(error.startsWith(QStringLiteral("Impossible d'écrire le document PDF")), qPrintable(error));
    // The failed write leaves nothing behind: neither the folder nor a partial file.
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Unlike the other two files, a full application object is created here, as QPdfWriter and the
// font metrics work on a GUI application.
QTEST_MAIN(TestStatementReport)
#include "test_statementreport.moc"

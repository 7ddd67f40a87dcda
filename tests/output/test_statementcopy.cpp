/*
 * Checks the two copy forms of a statement, the HTML and the tab-separated text, which are both
 * built from one StatementDocument made with the Moratix layout. bothForms runs data rows that
 * each give the tables, parts the HTML must hold or lack, and whole text rows that must appear,
 * with cells rejoined by "|". tableShape then checks the order of the blocks, and that the table
 * keeps one shape in both forms. sample() supplies the one-year statement plus a payment that
 * every case starts from.
 */
#include "core/calc/currencyfacts.h"
#include "core/calc/resultline.h"
#include "core/statement/statementcopy.h"

#include "support/samplestatement.h"
#include "support/testvalues.h"

#include <QtTest>

using namespace moratix;

namespace {

// The year at 4 % on 1 000,00, a payment after it, the firm's letterhead asked for.
ResultTables sample()
{
    // The name given here is the one tableShape expects after "Dossier : ". Under the Moratix
    // layout, the firm name set next is the letterhead line that opens the tabbed text.
    ResultTables t = test::oneYearStatement(QStringLiteral("Dupont"));
    t.global.nom = QStringLiteral("Cabinet Martin");
    DetailRow payment;
    payment.dateDebut = test::dmy(QStringLiteral("15/01/2024"));
    payment.libelle = QStringLiteral("Virement");
    // A negative amount with a half cent lets the figure tests see both the sign and the second
    // decimal: it reads -1 234,50 in euros and -1235 in whole Pacific francs.
    payment.montant = test::dec(-1234.5);
    // The payment carries the 40,00 earned so far, so its Cumul intérêts cell is filled while its
    // Intérêts cell stays empty.
    payment.cumulInterets = 40;
    payment.typeInfo = KindPayment;
    t.detail.push_back(payment);
    // The balance matches the lines: 1 000,00 plus 40,00 of interest, less 1 234,50, gives
    // -194,50.
    t.global.solde = test::dec(-194.5);
    return t;
}

StatementDocument documentOf(const ResultTables &t)
{
    return statementDocument(t.global, t.detail, statementLayoutNamed(QStringLiteral("Moratix")));
}

// The rows of the tab-separated text, each split into its cells.
QList<QStringList> tabbedRows(const QString &text)
{
    QList<QStringList> rows;
    QStringList lines = text.split(QLatin1Char('\n'));
    // A text ending in a newline splits into a trailing empty string. Dropping it makes
    // rows.last() the final real row, while blank lines inside stay as rows holding one empty
    // cell, which tableShape looks for around the table.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : lines)
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

// The expected strings put this invisible character before user text starting with "=" or "-", in
// the HTML and in the tabbed text, so that pasted text is not read as a formula.
const QString kWordJoiner(QChar(0x2060));

} // namespace

// Lets QTest::addColumn and QFETCH carry a whole ResultTables through the data table.
Q_DECLARE_METATYPE(moratix::ResultTables)

class TestStatementCopy : public QObject {
    Q_OBJECT
private slots:
    void bothForms_data();
    void bothForms();
    void tableShape();
};

void TestStatementCopy::bothForms_data()
{
    QTest::addColumn<ResultTables>("tables");
    QTest::addColumn<QStringList>("htmlHas");
    QTest::addColumn<QStringList>("htmlLacks");
    QTest::addColumn<QStringList>("tabbedRows"); // whole rows, cells joined by "|"

    // The HTML groups thousands with a no-break space, while the tabbed text leaves figures
    // ungrouped, as the first row checks.
    const QChar nbsp(0x00a0);
    // Each HTML figure pairs its displayed French text with the raw value, written with a dot in
    // sdval and x:num, and with a number format in sdnum. A date carries a day number as its
    // value.
    QTest::newRow("figures: French with their exact value in the HTML, ungrouped in the text")
        << sample()
        << QStringList{QStringLiteral("<td align=\"right\" sdval=\"1000\" sdnum=\"1033;1036;# ##0,00\" x:num=\"1000\">")
                           + QStringLiteral("<font size=\"2\">1") + nbsp + QStringLiteral("000,00</font>"),
                       QStringLiteral("sdval=\"-1234.5\" sdnum=\"1033;1036;# ##0,00\" x:num=\"-1234.5\"><font size=\"2\">-1")
                           + nbsp + QStringLiteral("234,50</font>"),
                       QStringLiteral("sdval=\"4\" sdnum=\"1033;1036;0,00##########\" x:num=\"4\"><font size=\"2\">4,00<"),
                       QStringLiteral("sdval=\"365\" sdnum=\"1033;1036;0\" x:num=\"365\"><font size=\"2\">365<"),
                       QStringLiteral("sdval=\"44927\" sdnum=\"1033;1036;JJ/MM/AAAA\" x:num=\"44927\"><font size=\"2\">01/01/2023<")}
        << QStringList()
        << QStringList{QStringLiteral("Début|Fin|Libellé|Jours|Montant|Taux|Intérêts|Cumul intérêts"),
                       QStringLiteral("01/01/2023|31/12/2023|Intérêts|365|1000,00|4,00|40,00|40,00"),
                       QStringLiteral("15/01/2024||Virement||-1234,50|||40,00")};
    // In the tabbed text the two totals put their label and figure in the last two of the eight
    // cells, after six empty ones. Only the HTML adds the currency, after a no-break space.
    QTest::newRow("the totals under the last column, with the currency in the HTML")
        << sample()
        << QStringList{QStringLiteral("<b>Total des intérêts</b>"),
                       QStringLiteral("x:num=\"40\"><font size=\"2\"><b>40,00") + nbsp + QStringLiteral("€</b>"),
                       QStringLiteral("<b>Solde</b>"),
                       QStringLiteral("x:num=\"-194.5\"><font size=\"2\"><b>-194,50") + nbsp + QStringLiteral("€</b>")}
        << QStringList()
        << QStringList{QStringLiteral("||||||Total des intérêts|40,00"), QStringLiteral("||||||Solde|-194,50")};

    ResultTables francs = sample();
    francs.global.monnaie = CurrencyPacificFranc;
    francs.global.solde = 1234567;
    // With a currency of whole units the format drops its decimals, and no two-decimal format may
    // remain. The payment of -1 234,50 prints as -1235 and the cumulative 40 as 40.
    QTest::newRow("whole Pacific francs")
        << francs << QStringList{QStringLiteral("sdnum=\"1033;1036;# ##0\""), QStringLiteral("F CFP</b>")}
        << QStringList{QStringLiteral("# ##0,00")}
        << QStringList{QStringLiteral("15/01/2024||Virement||-1235|||40"), QStringLiteral("||||||Solde|1234567")};

    ResultTables hostile = sample();
    hostile.global.nomDossier = QStringLiteral("<script>alert(\"x\")</script> & Fils");
    hostile.global.nom = QStringLiteral("=HYPERLINK(\"http://x\")");
    hostile.detail.back().libelle = QStringLiteral("-2+3\tà\nrégler <b>");
    // The HTML escapes angle brackets, quotes and ampersands, and marks the label cell as text
    // with the "@" format. In the tabbed text the label's tab and newline become spaces, so the
    // row keeps its eight cells.
    QTest::newRow("user text escaped, kept from formulas and on one cell")
        << hostile
        << QStringList{QStringLiteral("Dossier : <b>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; Fils</b>"),
                       QStringLiteral("<p><b>") + kWordJoiner + QStringLiteral("=HYPERLINK(&quot;http://x&quot;)</b></p>"),
                       QStringLiteral("sdnum=\"1033;1036;@\" style=\"mso-number-format:'\\@'\"><font size=\"2\">-2+3\tà\nrégler &lt;b&gt;</font>")}
        << QStringList{QStringLiteral("<script>"), QStringLiteral("régler <b>")}
        << QStringList{QStringLiteral("Dossier : <script>alert(\"x\")</script> & Fils"),
                       kWordJoiner + QStringLiteral("=HYPERLINK(\"http://x\")"),
                       QStringLiteral("15/01/2024||") + kWordJoiner + QStringLiteral("-2+3 à régler <b>||-1234,50|||40,00")};

    ResultTables noted = sample();
    noted.global.tauxVerifies = QStringLiteral("Taux vérifiés le 01/12/2026");
    noted.global.notesTaux = QStringLiteral("Du 01/07/2026 au 31/12/2026 : taux supposé inchangé depuis le 01/01/2026\n\"Taux\" < 5 %");
    noted.global.tableTaux = QStringLiteral("Taux légal");
    // Each line of the rate notes becomes its own italic paragraph. In the tabbed text a cell
    // holding quotes is itself quoted, with its quotes doubled.
    QTest::newRow("the terms in the heading, the notes after the table")
        << noted
        << QStringList{QStringLiteral("<p>Table des taux : <b>Taux légal</b></p>"),
                       QStringLiteral("<p><i>Taux vérifiés le 01/12/2026</i></p>\n"
                                      "<p><i>Du 01/07/2026 au 31/12/2026 : taux supposé inchangé depuis le 01/01/2026</i></p>\n"
                                      "<p><i>&quot;Taux&quot; &lt; 5 %</i></p>")}
        << QStringList()
        << QStringList{QStringLiteral("Table des taux : Taux légal"), QStringLiteral("Taux vérifiés le 01/12/2026"),
                       QStringLiteral("\"\"\"Taux\"\" < 5 %\"")};
}

void TestStatementCopy::bothForms()
{
    QFETCH(ResultTables, tables);
    QFETCH(QStringList, htmlHas);
    QFETCH(QStringList, htmlLacks);
    QFETCH(QStringList, tabbedRows);
    const StatementDocument document = documentOf(tables);

    const QString html = statementAsHtml(document);
    for (const QString &part : htmlHas)
        QVERIFY2(html.contains(part), qPrintable(part + QStringLiteral("\n--- not in ---\n") + html));
    for (const QString &part : htmlLacks)
        QVERIFY2(!html.contains(part), qPrintable(part));

    QStringList rows;
    // The call is qualified because the fetched local list of the same name hides the function.
    // Cells are rejoined with "|" so that an expected row reads as one string.
    for (const QStringList &cells : ::tabbedRows(statementAsTabbedText(document)))
        rows << cells.join(QLatin1Char('|'));
    for (const QString &row : tabbedRows)
        QVERIFY2(rows.contains(row), qPrintable(row + QStringLiteral("\n--- not in ---\n") + rows.join(QLatin1Char('\n'))));
}

// The same rows in both forms and in the order of the page: the letterhead and the title,
// the case, the header row, a row per line, the two totals, the notes last.
void TestStatementCopy::tableShape()
{
    ResultTables t = sample();
    t.global.tauxVerifies = QStringLiteral("Taux vérifiés le 01/12/2026");
    const StatementDocument document = documentOf(t);

    const QList<QStringList> rows = tabbedRows(statementAsTabbedText(document));
    QCOMPARE(rows.first(), QStringList{QStringLiteral("Cabinet Martin")});
    QCOMPARE(rows.at(1), QStringList{document.title});
    QCOMPARE(rows.at(2), QStringList{QStringLiteral("Dossier : Dupont")});
    QCOMPARE(rows.last(), QStringList{QStringLiteral("Taux vérifiés le 01/12/2026")});
    const auto header = std::find(rows.begin(), rows.end(), QStringList{QStringLiteral("Début"), QStringLiteral("Fin"),
        QStringLiteral("Libellé"), QStringLiteral("Jours"), QStringLiteral("Montant"), QStringLiteral("Taux"),
        QStringLiteral("Intérêts"), QStringLiteral("Cumul intérêts")});
    QVERIFY(header != rows.end());
    // The header, one row per detail line, and the two totals; each of them must have
    // StatementColumnCount cells.
    const qsizetype tableRows = 1 + qsizetype(t.detail.size()) + 2;
    for (auto row = header; row != header + tableRows; ++row)
        QCOMPARE(row->size(), StatementColumnCount);
    // A blank row, holding a single empty cell, separates the table from what comes before and
    // after it.
    QCOMPARE(*(header - 1), QStringList{QString()});
    QCOMPARE(*(header + tableRows), QStringList{QString()});

    const QString html = statementAsHtml(document);
    QCOMPARE(html.count(QStringLiteral("<table")), 1);
    QCOMPARE(html.count(QStringLiteral("<th ")), StatementColumnCount);
    // The "<tr>" count equals tableRows, so the HTML gives the header its own row, with one "<th "
    // per column.
    QCOMPARE(html.count(QStringLiteral("<tr>")), tableRows);
    QVERIFY(html.indexOf(QStringLiteral("Cabinet Martin")) < html.indexOf(QStringLiteral("Dossier : ")));
    QVERIFY(html.indexOf(QStringLiteral("Dossier : ")) < html.indexOf(QStringLiteral("<table")));
    QVERIFY(html.indexOf(QStringLiteral("</table>")) < html.indexOf(QStringLiteral("Taux vérifiés")));
}

// Nothing here draws, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestStatementCopy)
#include "test_statementcopy.moc"

/*
 * Checks how statementLines turns detail rows into formatted cells, and how statementDocument
 * names its decision dates. Each cell keeps a typed value plus the text it prints on three media:
 * the page, the workbook and the tabbed text, which can differ for the same row. The data-driven
 * test compares all three for a given column, currency and row kind. Further tests read the typed
 * values, the bold and shaded flags of lines, and the date captions on each medium.
 */
#include "core/calc/currencyfacts.h"
#include "core/statement/statementdocument.h"
#include "core/statement/statementline.h"

#include "support/testvalues.h"

#include <QtTest>

using namespace moratix;

namespace {

// Builds a line starting on 01/02/2024. Only an interest stretch gets an end date, days - 1 after
// the start, so 29 days end on 29/02/2024 in that leap year.
DetailRow row(int kind, int days, double amount, double rate, double interest, double cumul)
{
    DetailRow r;
    r.dateDebut = test::dmy(QStringLiteral("01/02/2024"));
    if (kind == KindInterest)
        r.dateFin = r.dateDebut.plusDays(days - 1);
    r.libelle = QStringLiteral("Ligne");
    r.typeInfo = kind;
    r.jours = days;
    r.montant = test::dec(amount);
    r.taux = test::dec(rate);
    r.interets = test::dec(interest);
    r.cumulInterets = test::dec(cumul);
    return r;
}

} // namespace

// Lets a DetailRow travel through the QTest data table.
Q_DECLARE_METATYPE(moratix::DetailRow)

class TestStatementDocument : public QObject {
    Q_OBJECT
private slots:
    void cellTextOnEachMedium_data();
    void cellTextOnEachMedium();
    void workbookKeepsTheValue();
    void onlyTheInitialAmountIsBoldAndOnlyEventsShaded();
    void decisionDatesNamedAsTheWindowNamesThem_data();
    void decisionDatesNamedAsTheWindowNamesThem();
};

void TestStatementDocument::cellTextOnEachMedium_data()
{
    QTest::addColumn<DetailRow>("line");
    QTest::addColumn<int>("currency");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("workbook");
    QTest::addColumn<QString>("text");

    const DetailRow stretch = row(KindInterest, 29, 1234.5, 4.25, 4.16, 10.5);
    QTest::newRow("a stretch's amount, grouped in the currency's precision")
        << stretch << int(CurrencyEuro) << int(ColumnAmount) << "1 234,50" << "1 234,50" << "1 234,50";
    // 1 234,5 rounds up to 1 235 in whole francs.
    QTest::newRow("whole Pacific francs")
        << stretch << int(CurrencyPacificFranc) << int(ColumnAmount) << "1 235" << "1 235" << "1 235";
    QTest::newRow("a rate with every decimal it has")
        << stretch << int(CurrencyEuro) << int(ColumnRate) << "4,25" << "4,25" << "4,25";
    QTest::newRow("a stretch's end date")
        << stretch << int(CurrencyEuro) << int(ColumnEnd) << "29/02/2024" << "29/02/2024" << "29/02/2024";

    // For an event, the day count, the rate and the end date are blank on every medium. A zero
    // interest is blank on the page and in the workbook, but printed as 0,00 in the text.
    const DetailRow payment = row(KindPayment, 0, -500, 0, 0, 3.2);
    QTest::newRow("an event's days and rate are left empty everywhere")
        << payment << int(CurrencyEuro) << int(ColumnDays) << "" << "" << "";
    QTest::newRow("an event has no end date")
        << payment << int(CurrencyEuro) << int(ColumnEnd) << "" << "" << "";
    QTest::newRow("a payment's interest only the text prints")
        << payment << int(CurrencyEuro) << int(ColumnInterest) << "" << "" << "0,00";
    QTest::newRow("a payment keeps its cumulative interest")
        << payment << int(CurrencyEuro) << int(ColumnCumul) << "3,20" << "3,20" << "3,20";

    // A majoration's zero amount follows the same rule as a payment's interest. Its cumulative
    // interest stays blank even though the row holds one, here 7.
    const DetailRow majoration = row(KindMajoration, 0, 0, 0, 0, 7);
    QTest::newRow("a majoration's amount only the text prints")
        << majoration << int(CurrencyEuro) << int(ColumnAmount) << "" << "" << "0,00";
    QTest::newRow("a majoration carries no cumulative interest")
        << majoration << int(CurrencyEuro) << int(ColumnCumul) << "" << "" << "";

    // A capitalisation's zero amount shows on the page and in the text, but is left out of the
    // workbook.
    const DetailRow capitalisation = row(KindCapitalisation, 0, 0, 0, 0, 0);
    QTest::newRow("a zero amount of another event: on the page, not in the workbook")
        << capitalisation << int(CurrencyEuro) << int(ColumnAmount) << "0,00" << "" << "0,00";
}

void TestStatementDocument::cellTextOnEachMedium()
{
    QFETCH(DetailRow, line);
    QFETCH(int, currency);
    QFETCH(int, column);
    // statementLines turns the rows into one StatementLine each, formatted for the given currency.
    // The column number indexes its cells, and textOn gives what that medium prints, which QTEST
    // compares with the data column of the same name.
    const LineCell cell = statementLines({line}, currency).front().cells[static_cast<std::size_t>(column)];
    QTEST(cell.textOn(Medium::Page), "page");
    QTEST(cell.textOn(Medium::Workbook), "workbook");
    QTEST(cell.textOn(Medium::Text), "text");
}

void TestStatementDocument::workbookKeepsTheValue()
{
    // Each cell's value is a variant whose held type depends on the column. If the column holds
    // another type, std::get throws std::bad_variant_access and the test fails.
    const StatementLine line = statementLines({row(KindInterest, 29, 1234.5, 4.25, 4.16, 10.5)}, CurrencyEuro).front();
    QCOMPARE(std::get<Date>(line.cells[ColumnStart].value), test::dmy(QStringLiteral("01/02/2024")));
    QCOMPARE(std::get<int>(line.cells[ColumnDays].value), 29);
    QCOMPARE(std::get<Decimal>(line.cells[ColumnRate].value), test::dec(4.25));
    QCOMPARE(std::get<QString>(line.cells[ColumnLabel].value), QStringLiteral("Ligne"));
}

void TestStatementDocument::onlyTheInitialAmountIsBoldAndOnlyEventsShaded()
{
    // The initial amount row is shaded, and only its label and amount are bold; the interest
    // stretch is neither shaded nor bold.
    const std::vector<StatementLine> lines = statementLines(
        {row(KindInitialAmount, 0, 1000, 0, 0, 0), row(KindInterest, 29, 1000, 4.25, 3.37, 3.37)}, CurrencyEuro);
    QVERIFY(lines[0].shaded);
    QVERIFY(!lines[1].shaded);
    QVERIFY(lines[0].cells[ColumnLabel].bold && lines[0].cells[ColumnAmount].bold);
    QVERIFY(!lines[0].cells[ColumnStart].bold && !lines[0].cells[ColumnInterest].bold);
    QVERIFY(!lines[1].cells[ColumnLabel].bold);
}

void TestStatementDocument::decisionDatesNamedAsTheWindowNamesThem_data()
{
    QTest::addColumn<int>("optionL211");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("a judgment") << 0 << QStringList{"Date du jugement", "Date d'application du jugement"};
    QTest::newRow("the L211-18 option")
        << 1 << QStringList{"Date de la décision de justice", "Date de la notification"};
}

// The page, the workbook and the text alike.
void TestStatementDocument::decisionDatesNamedAsTheWindowNamesThem()
{
    QFETCH(int, optionL211);
    QFETCH(QStringList, captions);
    GlobalRow g;
    g.optionL211 = optionL211;
    g.dateJugement = QStringLiteral("30/11/2023");
    g.dateApplication = QStringLiteral("15/12/2023");
    // With no detail lines, only the global row shapes the document. The captions of the date
    // block's first two entries depend on optionL211: 0 names a judgment, 1 a court decision and
    // its notification.
    const StatementDocument d = statementDocument(g, {}, StatementLayout{4, false});
    // Each caption must read the same on every medium.
    for (Medium medium : {Medium::Page, Medium::Workbook, Medium::Text}) {
        QCOMPARE(d.dateBlock.at(0).caption.on(medium), captions.at(0));
        QCOMPARE(d.dateBlock.at(1).caption.on(medium), captions.at(1));
    }
}

QTEST_GUILESS_MAIN(TestStatementDocument)
#include "test_statementdocument.moc"

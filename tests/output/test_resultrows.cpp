/*
 * Checks how a calculation's result becomes result-database rows. buildDetailRows turns
 * ResultStore lines into DetailRow labels, end dates, days, rates and kinds. buildGlobalRow turns
 * firm identity, case data and input or a RunOutcome into GlobalRow texts. The term and note tests
 * read the GlobalRow back through statementTermLines, rateNoteLines and statementNoteLines. The
 * line and describe helpers reduce rows to short strings so one QCOMPARE covers a whole list.
 */
#include "core/calc/calculationinput.h"
#include "core/calc/calculationrun.h"
#include "core/calc/casedata.h"
#include "core/common/numberparse.h"
#include "core/statement/resultrows.h"
#include "core/statement/statementterms.h"

#include "support/testvalues.h"

#include <QtTest>

using namespace moratix;

namespace {

// Parses a dd/mm/yyyy literal through test::dmy.
Date d(const char *text) { return test::dmy(QString::fromLatin1(text)); }

// Only interest lines get an end date, start plus days minus 1. A 31-day line starting on the 1st
// therefore ends on the 31st, and with 0 days the end falls one day before the start.
ResultLine line(int kind, const char *start, int days = 0, double amount = 0, double rate = 0,
                const char *label = "")
{
    ResultLine l;
    l.kind = kind;
    l.start = d(start);
    if (kind == KindInterest)
        l.end = l.start.plusDays(days - 1);
    l.days = days;
    l.amount = moratix::test::dec(amount);
    l.rate = moratix::test::dec(rate);
    l.label = QString::fromUtf8(label);
    return l;
}

// One string per row: label, formatted end date (empty when null), days, plain rate and kind,
// separated by "|".
QStringList describe(const std::vector<DetailRow> &rows)
{
    QStringList out;
    for (const DetailRow &r : rows)
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(r.libelle, r.dateFin.isNull() ? QString() : formatDate(r.dateFin))
                   .arg(r.jours)
                   .arg(QString::fromStdString(r.taux.toPlainString()))
                   .arg(r.typeInfo);
    return out;
}

} // namespace

class TestResultRows : public QObject {
    Q_OBJECT
private slots:
    void rowsAndLabels();
    void markerFlagHidesUnlabelledSupplements();
    void globalRow_data();
    void globalRow();
    void statementTerms_data();
    void statementTerms();
    void ratesFreshnessBeforeTheNotes_data();
    void ratesFreshnessBeforeTheNotes();
};

void TestResultRows::rowsAndLabels()
{
    ResultStore store;
    // Twelve lines yield nine rows. The interest line with 0 days, the interest line with 0
    // capital and the KindDropped line produce none.
    store.lines = {line(KindInitialAmount, "01/01/2023", 0, 1000),
                   line(KindInterest, "01/01/2023", 31, 1000, 4),
                   line(KindMajoration, "01/02/2023", 0, 0, 7.5),
                   line(KindMajoration, "01/03/2023", 0, 0, 0),
                   line(KindCapitalisation, "31/03/2023", 0, 1010),
                   line(KindPayment, "01/04/2023", 0, -100),
                   line(KindPayment, "02/04/2023", 0, 0),
                   line(KindPayment, "03/04/2023", 0, 50, 0, "Frais"),
                   line(KindInterest, "04/04/2023", 0, 1000, 4),   // no days: not shown
                   line(KindInterest, "05/04/2023", 10, 0, 4),     // no capital: not shown
                   line(KindDropped, "06/04/2023", 0, -5, 4),
                   line(KindDeduction, "31/12/2023", 0, -50, 0, "Déduction Frais")};
    // Majorations keep Taux 0 and put the rate in the label, and a majoration with rate 0 reads
    // "Fin de la majoration". Payments read Versement when negative and Supplément when zero and
    // unlabelled, and keep their own label when they have one. Kinds map to typeInfo 1 to 6.
    QCOMPARE(describe(buildDetailRows(store, false)),
             (QStringList{"Montant Initial||0|0|1", "Intérêts|31/01/2023|31|4|5",
                          "Majoration +7,50%||0|0|2", "Fin de la majoration||0|0|2",
                          "Capitalisation||0|0|3", "Versement||0|0|4", "Supplément||0|0|4",
                          "Frais||0|0|4", "Déduction Frais||0|0|6"}));
}

void TestResultRows::markerFlagHidesUnlabelledSupplements()
{
    ResultStore store;
    store.lines = {line(KindPayment, "01/04/2023", 0, 20), line(KindPayment, "02/04/2023", 0, 30, 0, "Frais"),
                   line(KindPayment, "03/04/2023", 0, -10)};
    // With the flag set, the unlabelled positive payment of 20 disappears; the labelled one and
    // the negative one stay in order.
    QCOMPARE(describe(buildDetailRows(store, true)), (QStringList{"Frais||0|0|4", "Versement||0|0|4"}));
}

void TestResultRows::globalRow_data()
{
    QTest::addColumn<QString>("address2");
    QTest::addColumn<QString>("postalCode");
    QTest::addColumn<QString>("expectedAddress2");
    QTest::addColumn<QString>("expectedVille");

    // Without a second address line, postal code and town fill adresse2 and ville stays empty.
    QTest::newRow("no second line: postal code and town move up") << "" << "75001" << "75001 Paris" << "";
    QTest::newRow("second line kept, town below it") << "Bât. B" << "75001" << "Bât. B" << "75001 Paris";
    // An empty postal code is still joined with a space, giving " Paris".
    QTest::newRow("no postal code: the text begins with a blank") << "" << "" << " Paris" << "";
}

void TestResultRows::globalRow()
{
    QFETCH(QString, address2);
    QFETCH(QString, postalCode);
    QFETCH(QString, expectedAddress2);
    QFETCH(QString, expectedVille);

    FirmIdentity id;
    id.address2 = address2;
    id.postalCode = postalCode;
    id.town = QStringLiteral("Paris");
    CaseData c;
    c.name = QStringLiteral("Durand");
    c.applicationDate = QStringLiteral("20/01/2023");
    c.anatocisme = true;
    CalculationInput in;
    in.initialAmount = 1000;
    in.startDate = d("01/01/2023");
    in.endDate = d("31/12/2023");
    in.judgmentOrStartDate = in.startDate;
    in.applicationOrStartDate = d("20/01/2023");
    in.currency = 1;
    ResultStore result;
    result.balance = 1040;
    result.totalInterest = 40;

    // The four-argument overload takes the calculation input and result directly.
    const GlobalRow g = buildGlobalRow(id, c, in, result);
    QCOMPARE(g.adresse2, expectedAddress2);
    QCOMPARE(g.ville, expectedVille);
    // The judgment date stays empty even though judgmentOrStartDate is set; the application date
    // comes from CaseData.
    QCOMPARE(g.dateJugement, QString());
    QCOMPARE(g.dateApplication, QStringLiteral("20/01/2023"));
    QCOMPARE(g.dateDebutCalcul, QStringLiteral("01/01/2023"));
    QCOMPARE(g.dateEcheance, QStringLiteral("31/12/2023"));
    // Anatocisme follows CaseData; affectation is "Non" with a default CaseData.
    QCOMPARE(g.anatocisme, QStringLiteral("Oui"));
    QCOMPARE(g.affectation, QStringLiteral("Non"));
    QCOMPARE(g.monnaie, 1);
    QCOMPARE(g.solde.toDouble(), 1040.0);
    QCOMPARE(g.cumulInterets.toDouble(), 40.0);
    QCOMPARE(g.nomDossier, QStringLiteral("Durand"));
}

void TestResultRows::statementTerms_data()
{
    QTest::addColumn<QString>("ratePlus");
    QTest::addColumn<QString>("rateTimes");
    QTest::addColumn<bool>("l211");
    QTest::addColumn<int>("capitalisation"); // -1 off, else the setting Capitaliser
    QTest::addColumn<QString>("capitalisationDate");
    QTest::addColumn<QStringList>("lines"); // "kind dd/mm/yyyy rate" of the result
    QTest::addColumn<QStringList>("expected");

    const QString table = QStringLiteral("Table des taux : Taux de l'intérêt légal (professionnels)");
    // The table line always comes first, and it is the only line when no term is set.
    QTest::newRow("the table alone") << "" << "" << false << -1 << "" << QStringList{} << QStringList{table};
    // French decimals are rendered with two places: "1,5" becomes "+1,50 %" and "2" becomes
    // "2,00".
    QTest::newRow("Ajouter and Multiplier par")
        << "1,5" << "2" << false << -1 << "" << QStringList{}
        << QStringList{table, "Ajouté aux taux : +1,50 %", "Taux multipliés par : 2,00"};
    // The engine leaves the rates alone for a multiplier of 0.
    QTest::newRow("points taken off, multiplier 0 not said")
        << "-0,5" << "0" << false << -1 << "" << QStringList{} << QStringList{table, "Ajouté aux taux : -0,50 %"};
    // A kind-2 result line with rate 5 gives the majoration its rate and start date.
    QTest::newRow("majoration as the statement applies it")
        << "" << "" << false << -1 << "" << QStringList{"2 16/05/2021 5"}
        << QStringList{table, "Majoration : +5,00 % à partir du 16/05/2021"};
    // Kind-2 lines arrive out of date order; the text still lists the ×1,5 step (rate 50) before
    // the ×2 step (rate 100), each with its date.
    QTest::newRow("L211-18, both steps")
        << "" << "" << true << -1 << "" << QStringList{"2 16/07/2021 100", "2 16/05/2021 50"}
        << QStringList{table, "Article L211-18 : taux × 1,5 à partir du 16/05/2021, taux × 2 à partir du 16/07/2021"};
    // With only the rate-50 line, only the first step is mentioned.
    QTest::newRow("L211-18, the second step after the end")
        << "" << "" << true << -1 << "" << QStringList{"2 16/05/2021 50"}
        << QStringList{table, "Article L211-18 : taux × 1,5 à partir du 16/05/2021"};
    // Setting 0 is the 31 December rule, and the first kind-3 line's date is named as the first
    // capitalisation.
    QTest::newRow("capitalisation every 31 December")
        << "" << "" << false << 0 << "" << QStringList{"3 31/12/2021 0", "3 31/12/2022 0"}
        << QStringList{table, "Capitalisation des intérêts : au 31 décembre, la première le 31/12/2021"};
    // A typed date makes the rule the anniversary one even though the setting is 0.
    QTest::newRow("typed capitalisation date: its anniversaries, whatever the setting")
        << "" << "" << false << 0 << "02/09/2021" << QStringList{"3 02/09/2021 0"}
        << QStringList{table, "Capitalisation des intérêts : à la date anniversaire, la première le 02/09/2021"};
    // With setting 1, a typed date on 31 December still reads "au 31 décembre".
    QTest::newRow("typed 31 December") << "" << "" << false << 1 << "31/12/2021" << QStringList{"3 31/12/2021 0"}
                                       << QStringList{table, "Capitalisation des intérêts : au 31 décembre, la "
                                                             "première le 31/12/2021"};
    // With no kind-3 line, the "la première" clause is left out.
    QTest::newRow("anniversary rule, none before the end")
        << "" << "" << false << 1 << "" << QStringList{}
        << QStringList{table, "Capitalisation des intérêts : à la date anniversaire"};
}

void TestResultRows::statementTerms()
{
    QFETCH(QString, ratePlus);
    QFETCH(QString, rateTimes);
    QFETCH(bool, l211);
    QFETCH(int, capitalisation);
    QFETCH(QString, capitalisationDate);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);

    RunOutcome outcome;
    outcome.rateTableTitle = QStringLiteral("Taux de l'intérêt légal (professionnels)");
    outcome.rateNotes = QStringList{QStringLiteral("Dernier taux connu de la table : 2,40 %, taux supposé inchangé depuis le 17/06/2026.")};
    CalculationInput &in = outcome.input;
    in.startDate = d("01/01/2021");
    in.endDate = d("31/12/2022");
    in.ratePlus = leadingDecimalFrench(ratePlus);
    in.rateTimes = leadingDecimalFrench(rateTimes);
    in.l211 = l211;
    // A capitalisation of -1 switches anatocisme off; the rule is clamped to 0 in that case.
    in.anatocisme = capitalisation >= 0;
    in.capitaliserRule = std::max(capitalisation, 0);
    if (!capitalisationDate.isEmpty())
        in.capitalisationDate = test::dmy(capitalisationDate);
    // Each "kind date rate" string is split on spaces into a ResultLine; the other fields stay
    // default.
    for (const QString &text : lines) {
        const QStringList parts = text.split(QLatin1Char(' '));
        ResultLine l;
        l.kind = parts[0].toInt();
        l.start = test::dmy(parts[1]);
        l.rate = leadingDecimalFrench(parts[2]);
        outcome.result.lines.push_back(l);
    }

    // The three-argument overload reads input, table title, notes and result lines from the
    // RunOutcome.
    const GlobalRow g = buildGlobalRow(FirmIdentity{}, CaseData{}, outcome);
    QCOMPARE(statementTermLines(g), expected);
    // The rate notes pass through unchanged.
    QCOMPARE(rateNoteLines(g), outcome.rateNotes);
}

void TestResultRows::ratesFreshnessBeforeTheNotes_data()
{
    QTest::addColumn<QString>("checkedOn"); // "" for never, "-" for no freshness at all (an own table)
    QTest::addColumn<QStringList>("columns"); // TauxVérifiés, DateVérificationTaux, DateDernierTaux

    const QString checked = QStringLiteral("Taux vérifiés le 13/12/2026 (BCE : dernière décision, taux du 17/06/2026)");
    const QString shipped = QStringLiteral("Taux fournis avec Moratix 0.1.0 (BCE : dernière décision, taux du 17/06/2026)");
    // When checked, all three columns are filled.
    QTest::newRow("checked") << "13/12/2026" << QStringList{checked, "13/12/2026", "17/06/2026"};
    // When never checked, the text says the rates were shipped and DateVérificationTaux is empty,
    // while the last rate date is still written.
    QTest::newRow("never checked") << "" << QStringList{shipped, "", "17/06/2026"};
    QTest::newRow("own table") << "-" << QStringList{"", "", ""};
}

// The line goes into the result row, which the database, the page and the workbook read,
// first of what the statement says under its totals.
void TestResultRows::ratesFreshnessBeforeTheNotes()
{
    QFETCH(QString, checkedOn);
    QFETCH(QStringList, columns);
    RunOutcome outcome;
    const QString note = QStringLiteral("Dernier taux connu de la table : 2,40 %, taux supposé inchangé depuis le 17/06/2026.");
    outcome.rateNotes = QStringList{note};
    // "-" leaves ratesFreshness unset. An empty checkedOn gives a null check date, and columns[0]
    // is the text handed over as the freshness line.
    if (checkedOn != "-")
        outcome.ratesFreshness = RatesFreshness{checkedOn.isEmpty() ? Date{} : d(qPrintable(checkedOn)),
                                                d("17/06/2026"), columns[0]};

    const GlobalRow g = buildGlobalRow(FirmIdentity{}, CaseData{}, outcome);
    // The three freshness columns of the row must equal the expected list.
    QCOMPARE((QStringList{g.tauxVerifies, g.dateVerificationTaux, g.dateDernierTaux}), columns);
    QCOMPARE(rateNoteLines(g), QStringList{note});
    // The freshness line comes before the notes and is absent for an own table.
    QCOMPARE(statementNoteLines(g), (checkedOn == "-" ? QStringList{note} : QStringList{columns[0], note}));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application; the .moc include serves the
// Q_OBJECT class declared here.
QTEST_GUILESS_MAIN(TestResultRows)
#include "test_resultrows.moc"

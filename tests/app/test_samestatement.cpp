// The window and moratix-calc give one statement for one case and one data folder: each case
// below is shown in the window, calculated with "Afficher" and saved there, then the saved
// file is calculated by moratix-calc's run over the same data folder, with a settings store
// of its own left empty as on a machine where only the window ever ran. Every row of the two
// result databases must agree.

#include "window/app/casescontroller.h"
#include "window/app/startup.h"
#include "core/calc/ratecheckrecord.h"
#include "core/casefiles/casefilereader.h"
#include "core/common/programversion.h"
#include "cli/calculator.h"
#include "core/common/numberparse.h"
#include "core/statement/resultdatabase.h"
#include "support/filebytes.h"
#include "support/samplecase.h"
#include "support/testvalues.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace moratix;
using F = CaseField;

Q_DECLARE_METATYPE(moratix::CaseData)

namespace {

// "Afficher" in the window: the statement it left in its result database, its preview closed.
std::optional<ResultTables> shownStatement(test::WindowFixture &f)
{
    f.fields()->showButton()->click();
    QApplication::processEvents();
    std::optional<ResultTables> shown = readResultDatabase(f.data() + QStringLiteral("/Base.db"));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != f.window.get() && w->isVisible())
            w->close();
    return shown;
}

const QString kShippedRates = QStringLiteral(MORATIX_SHIPPED_DATA "/rates");

// A statement row as text, every column of the DETAIL table, for a readable difference.
QString describeRow(const DetailRow &r)
{
    return QStringList{formatDate(r.dateDebut), r.dateFin.isNull() ? QString() : formatDate(r.dateFin), r.libelle,
                       QString::number(r.jours), r.montant.toFrench(), r.taux.toFrench(),
                       r.interets.toFrench(), r.cumulInterets.toFrench(),
                       QString::number(r.typeInfo)}
        .join(QLatin1Char(';'));
}

QStringList describeStatement(const ResultTables &t)
{
    QStringList out;
    for (const DetailRow &r : t.detail)
        out << describeRow(r);
    const GlobalRow &g = t.global;
    out << QStringList{g.nomDossier, g.montant.toFrench(), g.cumulInterets.toFrench(),
                       g.solde.toFrench(), g.dateJugement, g.dateApplication, g.dateDebutCalcul,
                       g.dateEcheance, g.anatocisme, g.affectation, QString::number(g.monnaie)}
               .join(QLatin1Char(';'));
    out << QStringList{g.tableTaux, g.tauxAjoute.toFrench(), g.tauxMultiplie.toFrench(),
                       g.majorationPoints.toFrench(), g.dateMajoration, QString::number(g.optionL211),
                       g.dateFoisUnEtDemi, g.dateFoisDeux,
                       g.capitalisation, g.dateCapitalisation, g.notesTaux}
               .join(QLatin1Char(';'));
    out << QStringList{g.tauxVerifies, g.dateVerificationTaux, g.dateDernierTaux}.join(QLatin1Char(';'));
    return out;
}

} // namespace

class TestSameStatement : public QObject {
    Q_OBJECT

    QTemporaryDir configHome_;

private slots:
    void initTestCase();
    void windowAndCalculatorAgree_data();
    void windowAndCalculatorAgree();
    void importedFileAndPaymentsOptionAgree();
};

void TestSameStatement::initTestCase()
{
    // Before the first QSettings of the user's own store, which moratix-calc's run reads.
    QVERIFY(configHome_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_.path()));
}

void TestSameStatement::windowAndCalculatorAgree_data()
{
    QTest::addColumn<CaseData>("caseData");
    QTest::addColumn<QString>("balance"); // the window's, written out where known, else ""
    QTest::addColumn<QString>("rateNote"); // shown by the window, a warning of moratix-calc; "" for none
    QTest::addColumn<QByteArray>("checks"); // the data folder's record of rate checks; "" for none
    QTest::addColumn<QString>("freshness"); // what the statement says of it

    // The shipped example: judgment, majoration from 21/06/2021, capitalisation on the
    // anniversaries of the application date (the first run's rule), payments and costs.
    const std::optional<CaseReadResult> example =
        readCaseFile(QStringLiteral(MORATIX_SHIPPED_DATA "/examples/Exemple.dos"), false);
    QVERIFY(example);
    const QString shipped = QStringLiteral("Taux fournis avec Moratix ") + programVersion();
    QTest::newRow("shipped example") << example->data << "15623.82" << "" << QByteArray()
                                     << shipped + " (taux légal : 1er semestre 2026)";

    // A majoration rate and a judgment date but no majoration date: the window fills it in
    // (16/05/2022) before it calculates, as the reader of the saved file would.
    CaseData judgment = test::sampleCase("Majoration", "8 500,00", "01/09/2021", "30/06/2024", RateTableKind::individuals());
    judgment.judgmentDate = "15/03/2022";
    judgment.majorationRate = "5,00";
    judgment.affectation = true;
    judgment.payments = {{test::dmy("10/01/2023"), -1200, "Acompte"}, {test::dmy("15/09/2023"), -800, QString()}};
    QTest::newRow("majoration date left empty") << judgment << "" << "" << QByteArray()
                                                << shipped + " (taux légal : 1er semestre 2026)";

    // Capitalisation from a typed date, supplements and payments, interest not paid first.
    CaseData capitalised = test::sampleCase("Capitalisation", "42 000,00", "10/05/2019", "15/11/2025", RateTableKind::professionals());
    capitalised.applicationDate = "02/09/2019";
    capitalised.anatocisme = true;
    capitalised.capitalisationDate = "02/09/2020";
    capitalised.payments = {{test::dmy("15/06/2021"), -5000, "Virement"},
                            {test::dmy("31/12/2022"), 350, "Frais"},
                            {test::dmy("01/01/2024"), -20000, QString()}};
    // The table found up to date by a refresh: the record is read from the data folder by both.
    QTest::newRow("capitalisation and payments, rates checked")
        << capitalised << "" << "" << QByteArray("FrancePro.txt;12/12/2026;01/01/2026\r\n")
        << "Taux vérifiés le 12/12/2026 (taux légal : 1er semestre 2026)";

    // The firm's own table, its lines out of order, with "Ajouter".
    CaseData own = test::sampleCase("Table du cabinet", "12 000,00", "01/01/2020", "31/12/2023", *RateTableKind::ownTable(2));
    own.ratePlus = "1,5";
    own.affectation = true;
    own.payments = {{test::dmy("01/07/2021"), -3000, "Acompte"}};
    QTest::newRow("own table out of order")
        << own << "" << "Dernier taux connu de la table : 20,00 %, taux supposé inchangé depuis le 01/01/2022."
        << QByteArray("Taux2Cabinet.txt;12/12/2026;01/01/2022\r\n") << QString();
}

void TestSameStatement::windowAndCalculatorAgree()
{
    QFETCH(CaseData, caseData);
    QFETCH(QString, balance);
    QFETCH(QString, rateNote);
    QFETCH(QByteArray, checks);
    QFETCH(QString, freshness);

    test::WindowFixture f;
    // As the start-up of a first run leaves them; moratix-calc's own store stays empty.
    writeFirstRunSettings(f.settings);
    f.settings.write(QStringLiteral("MessageFin"), QStringLiteral("1"));
    QVERIFY(writeTextLines(f.data() + QStringLiteral("/Taux2Cabinet.txt"),
                           {"01/01/2022;20", "01/01/2020;8", "01/07/2021;12", "01/01/2021;10"}));
    if (!checks.isEmpty())
        QVERIFY(test::writeBytes(f.data() + QLatin1Char('/') + kRateCheckFileName, checks));
    f.open();
    f.window->show();

    // The window: the case shown, "Afficher", then "Enregistrer".
    f.window->showCase(caseData);
    if (!rateNote.isEmpty())
        f.prompts.expectMessage(rateNote, PromptIcon::Information);
    const std::optional<ResultTables> shown = shownStatement(f);
    QCOMPARE(f.verify(), QString());
    QVERIFY(shown);
    f.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    f.window->findChild<QPushButton *>(QStringLiteral("CmdEnregistrer"))->click();
    QCOMPARE(f.verify(), QString());
    const QString saved = QDir(f.cases()).filePath(f.window->cases()->currentFileName());
    QVERIFY2(QFileInfo::exists(saved), qPrintable(saved));

    // moratix-calc's run on the saved file, over the same data folder.
    cli::CliOptions options;
    options.cases = {{saved, false, QString()}};
    options.dataDir = f.data();
    options.today = QStringLiteral("13/12/2026");
    options.dbFile = f.dir.filePath(QStringLiteral("calc.db"));
    const cli::CalculatorResult calculated = cli::runCalculator(options, kShippedRates);
    QVERIFY2(calculated.status == cli::ExitDone, qPrintable(calculated.errors.join('\n')));
    const QStringList warnings =
        rateNote.isEmpty() ? QStringList() : QStringList{QStringLiteral("Attention : ") + rateNote};
    QCOMPARE(calculated.errors, warnings);
    const std::optional<ResultTables> computed = readResultDatabase(options.dbFile);
    QVERIFY(computed);

    QVERIFY(shown->detail.size() > 3);
    QCOMPARE(describeStatement(*computed), describeStatement(*shown));
    QCOMPARE(shown->global.tauxVerifies, freshness);
    if (!balance.isEmpty())
        QCOMPARE(shown->global.solde, leadingDecimal(balance));
}

// A file of payments imported in the window and given to moratix-calc with --payments: the
// lines go to the same places among those the case holds (one on the day of a payment
// already there), and the statements agree row for row.
void TestSameStatement::importedFileAndPaymentsOptionAgree()
{
    test::WindowFixture f;
    writeFirstRunSettings(f.settings);
    f.settings.write(QStringLiteral("MessageFin"), QStringLiteral("1"));
    f.open();
    f.window->show();
    CaseData caseData = test::sampleCase("Import", "20 000,00", "01/03/2021", "31/12/2024", RateTableKind::professionals());
    caseData.affectation = true;
    caseData.payments = {{test::dmy("15/06/2022"), -3000, "Virement"}, {test::dmy("01/02/2023"), 250, "Frais"}};
    f.window->showCase(caseData);
    f.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    f.window->findChild<QPushButton *>(QStringLiteral("CmdEnregistrer"))->click();
    QCOMPARE(f.verify(), QString());
    const QString saved = QDir(f.cases()).filePath(f.window->cases()->currentFileName());

    const QString payments = f.dir.filePath(QStringLiteral("banque.csv"));
    QVERIFY(test::writeBytes(payments, "Date op\xE9ration;Libell\xE9;D\xE9" "bit;Cr\xE9" "dit\r\n"
                                       "15/06/2022;CHEQUE;1 000,00;\r\n10/01/2022;VIR;2 500,00;\r\n"
                                       "30/09/2023;AVOIR;;120,50\r\n"));
    f.prompts.expectOpenFileName(QStringLiteral("Importer des versements"), payments);
    f.prompts.expectConfirmRows(QStringLiteral("3 versements lus dans %1 :").arg(QDir::toNativeSeparators(payments)),
                                true);
    emit f.window->findChild<QLabel *>(QStringLiteral("LblImporterVersements"))->linkActivated(QStringLiteral("importer"));
    QCOMPARE(f.verify(), QString());
    const std::optional<ResultTables> shown = shownStatement(f);
    QCOMPARE(f.verify(), QString());
    QVERIFY(shown);

    cli::CliOptions options;
    options.cases = {{saved, false, QString()}};
    options.dataDir = f.data();
    options.today = QStringLiteral("13/12/2026");
    options.paymentsFile = payments;
    options.dbFile = f.dir.filePath(QStringLiteral("calc.db"));
    const cli::CalculatorResult calculated = cli::runCalculator(options, kShippedRates);
    QVERIFY2(calculated.status == cli::ExitDone, qPrintable(calculated.errors.join('\n')));
    const std::optional<ResultTables> computed = readResultDatabase(options.dbFile);
    QVERIFY(computed);

    const QStringList statement = describeStatement(*computed);
    QCOMPARE(statement, describeStatement(*shown));
    QCOMPARE(statement.filter(QStringLiteral("CHEQUE")).size(), 1);
    QCOMPARE(statement.filter(QStringLiteral("AVOIR;0;120,5")).size(), 1);
}

QTEST_MAIN(TestSameStatement)
#include "test_samestatement.moc"

/*
 * Tests of every way a stored statement leaves the window: the preview, the clipboard, PDF files,
 * printing, the workbook, storing a run's result, and the file names proposed for them. Each test
 * builds a Fixture, which gives it a temporary data folder holding a one-year result for "Dupont",
 * settings of its own, scripted prompts, and callbacks that record clipboard text and opened URLs
 * instead of acting on the desktop. A test scripts the prompts it expects, calls showReport or
 * storeAndShowResult, and then requires an empty string from verify(). Tests that would reach a
 * real printer skip on machines that have one.
 */
#include "window/output/printers.h"
#include "window/output/ratenotessaid.h"
#include "window/output/reportoutput.h"
#include "window/output/statementclipboard.h"
#include "window/widgets/transientnote.h"
#include "core/statement/statementcopy.h"
#include "core/statement/resultdatabase.h"

#include "core/calc/casedata.h"
#include "core/common/filenames.h"
#include "core/common/settingsstore.h"
#include "core/statement/firmidentity.h"
#include "support/scriptedprompts.h"
#include "support/samplestatement.h"
#include "support/testvalues.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::ScriptedPrompts;

namespace {

const QString kTitle = QStringLiteral("Calcul des Moratix");

// The fixture writes this result and statementCopied calls it again to build the expected
// document, so the test relies on two calls for "Dupont" giving equal tables.
ResultTables dupontStatement() { return test::oneYearStatement(QStringLiteral("Dupont")); }

// A data folder holding a result, its own settings, and the seams of the output recorded.
struct Fixture {
    // Members are built in declaration order: settings needs dir, and context needs prompts and
    // settings, so moving dir or context higher would hand them objects not yet built.
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.ini"))};
    ScriptedPrompts prompts{kTitle};
    ReportOutputContext context{prompts, settings};
    // Texts passed to context.setClipboardText, in order; the statement copy itself goes to the
    // system clipboard, which statementCopied reads instead.
    QStringList clipboard;
    // URLs passed to context.openUrl, checked by the workbook tests to prove the file was opened,
    // or was not.
    QList<QUrl> opened;
    // What the recorded openUrl reports back; false makes the code behave as if no program can
    // open the file.
    bool openSucceeds = true;

    Fixture()
    {
        // This database is what every showReport call reads, unless a test overwrites it or
        // replaces it with a pipe.
        writeResultDatabase(dir.filePath(kResultDatabaseFileName), dupontStatement());
        context.dataFolder = dir.path();
        context.today = test::dmy("13/12/2026");
        // Both callbacks capture this, so the context must not be used after its Fixture is gone.
        context.setClipboardText = [this](const QString &t) { clipboard << t; };
        context.openUrl = [this](const QUrl &u) {
            opened << u;
            return openSucceeds;
        };
    }
    QString verify() const { return prompts.verify(); }
};

// True when the system lists no printer; the printing tests run only then, since otherwise a real
// print-out would happen.
bool noPrinters() { return QPrinterInfo::availablePrinterNames().isEmpty(); }

} // namespace

class TestReportOutput : public QObject {
    Q_OBJECT
private slots:
    void previewCoversTheScreen();
    void previewClosedByItsButtonOrEscape_data();
    void previewClosedByItsButtonOrEscape();
    void statementCopied_data();
    void statementCopied();
    void pdfWithoutPrinterWrittenByTheProgram();
    void builtInPdfEntryAsksWhereAndWrites();
    void builtInPdfEntryCancelled();
    void pdfPrinterGetsTheCaseNameOnTheClipboard();
    void printWithoutAnyPrinterSaysWhyAndOffersAPdf_data();
    void printWithoutAnyPrinterSaysWhyAndOffersAPdf();
    void printFailureSaysWhy_data();
    void printFailureSaysWhy();
    void workbookWrittenAndOpened();
    void workbookWithoutProgramToOpenIt();
    void missingDatabaseFailsEachMode_data();
    void missingDatabaseFailsEachMode();
    void storeKeepsThePreviousResultOnFailure();
    void storeWritesTheRunThenShowsIt();
    void rateNotesSaidOnceForTheCaseAndTable();
    void builtInEntryIsListed();
    void outputsNeverReplaceAPipe_data();
    void outputsNeverReplaceAPipe();
    void pdfNeverReplacesTheOpenCase_data();
    void pdfNeverReplacesTheOpenCase();
    void proposedFileNameStaysInItsFolder_data();
    void proposedFileNameStaysInItsFolder();
};

void TestReportOutput::previewCoversTheScreen()
{
    Fixture f;
    QWidget *preview = showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Display, f.context);
    QCOMPARE(f.verify(), QString());
    QVERIFY(preview);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(preview->frameGeometry().topLeft(), screen.topLeft());
    QCOMPARE(preview->width(), screen.width());
    // The preview is placed at the screen's top-left, as wide as the screen and 96 % as tall: on a
    // 1080-pixel screen, int(1080 * 0.96) = int(1036.8) = 1036.
    QCOMPARE(preview->height(), int(screen.height() * 0.96));
    // For a look at it: MORATIX_SCREENSHOTS=folder saves what the preview shows.
    const QString shots = qEnvironmentVariable("MORATIX_SCREENSHOTS");
    if (!shots.isEmpty()) {
        // Waits before grabbing so the preview has had time to paint its pages.
        QTest::qWait(500);
        preview->grab().save(shots + QStringLiteral("/preview.png"));
    }
    preview->close();
}

void TestReportOutput::previewClosedByItsButtonOrEscape_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Fermer") << "button";
    QTest::newRow("Escape on the pages") << "escape on the pages";
    QTest::newRow("Escape in the toolbar") << "escape in the toolbar";
}

void TestReportOutput::previewClosedByItsButtonOrEscape()
{
    QFETCH(QString, how);
    Fixture f;
    const QPointer<QWidget> preview =
        showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Display, f.context);
    QVERIFY(preview);
    // Keys go to the active window, so Escape is only tested once the preview is really active.
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    auto *close = preview->findChild<QPushButton *>(QStringLiteral("CmdFermer"));
    QVERIFY(close && close->isVisible());
    QCOMPARE(close->text(), QStringLiteral("Fermer"));
    if (how == QLatin1String("button")) {
        QTest::mouseClick(close, Qt::LeftButton);
    } else {
        // The cast is needed because the two branches yield unrelated pointer types and the
        // conditional operator does not look for their common QWidget base.
        QWidget *focus = how.endsWith(QLatin1String("pages"))
            ? static_cast<QWidget *>(preview->findChild<QGraphicsView *>())
            : preview->findChild<QLineEdit *>();
        QVERIFY(focus);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
    }
    // A QPointer turns null only when its widget is deleted, so this proves the preview is
    // destroyed on close, not merely hidden.
    QTRY_VERIFY(preview.isNull());
    QCOMPARE(f.verify(), QString());
}

void TestReportOutput::statementCopied_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the output of the main window's entry") << "output";
    QTest::newRow("the preview's button") << "button";
    QTest::newRow("Ctrl+C on the preview's pages") << "keys";
}

// The statement of the database on the clipboard in both forms at once, and said without a
// box to close: in the main window through the context, in the preview beside its buttons.
void TestReportOutput::statementCopied()
{
    QFETCH(QString, how);
    Fixture f;
    QStringList said;
    f.context.sayDone = [&said](const QString &text) { said << text; };
    // Seeding "avant" lets the check before the copy show that opening the preview alone does not
    // touch the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    const StatementLayout layout = statementLayoutNamed(QStringLiteral("Moratix"));
    QPointer<QWidget> preview;
    if (how == QLatin1String("output")) {
        // The Clipboard mode opens no window, so showReport returns null and the confirmation goes
        // through sayDone exactly once.
        QVERIFY(!showReport(layout, OutputMode::Clipboard, f.context));
        QCOMPARE(said, QStringList{kStatementCopied});
    } else {
        preview = showReport(layout, OutputMode::Display, f.context);
        QVERIFY(preview);
        auto *copy = preview->findChild<QPushButton *>(QStringLiteral("CmdCopier"));
        QVERIFY(copy && copy->isVisible());
        QCOMPARE(copy->text(), QStringLiteral("Copier le décompte"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
        if (how == QLatin1String("button")) {
            QTest::mouseClick(copy, Qt::LeftButton);
        } else {
            preview->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(preview));
            auto *pages = preview->findChild<QGraphicsView *>();
            pages->setFocus();
            QTest::keyClick(pages, Qt::Key_C, Qt::ControlModifier);
        }
        QCOMPARE(preview->findChild<TransientNote *>()->text(), kStatementCopied);
        // In the preview the note appears beside its buttons, so sayDone must not have been
        // called.
        QVERIFY(said.isEmpty());
    }
    const ResultTables dupont = dupontStatement();
    const StatementDocument document = statementDocument(dupont.global, dupont.detail, layout);
    // Both forms must be present at once: html() and text() of the same mime data are compared
    // with the document built from the same tables.
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasHtml());
    QCOMPARE(copied->html(), statementAsHtml(document));
    QCOMPARE(copied->text(), statementAsTabbedText(document));
    QCOMPARE(f.verify(), QString());
    if (preview)
        preview->close();
}

// A fresh installation has no PDF printer chosen: the program writes the file itself.
void TestReportOutput::pdfWithoutPrinterWrittenByTheProgram()
{
    Fixture f;
    f.context.casesFolder = f.dir.path();
    const QString target = f.dir.filePath(QStringLiteral("Dupont.pdf"));
    // With the cases folder set, the dialog proposes dir/Dupont.pdf and the script accepts that
    // same path.
    f.prompts.expectSaveFileName(target, target);
    f.prompts.expectMessage(kPdfWritten.arg(QDir::toNativeSeparators(target)), PromptIcon::Information);
    showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Pdf, f.context);
    QCOMPARE(f.verify(), QString());
    // A size above 1000 bytes is taken as a sign that a real PDF was written, not an empty file.
    QVERIFY(QFileInfo(target).size() > 1000);
    // Unlike the named PDF printer case below, writing the file itself puts nothing through
    // setClipboardText.
    QVERIFY(f.clipboard.isEmpty());
}

void TestReportOutput::builtInPdfEntryAsksWhereAndWrites()
{
    Fixture f;
    f.settings.write(QStringLiteral("ImprimantePDF"), kBuiltInPdfPrinter);
    const QString target = f.dir.filePath(QStringLiteral("Dupont.pdf"));
    // With no cases folder in the context, the proposal falls back to the user's Documents folder.
    const QString proposal =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Dupont.pdf"));
    f.prompts.expectSaveFileName(proposal, target);
    f.prompts.expectMessage(QStringLiteral("Le document PDF a été enregistré : ") + QDir::toNativeSeparators(target),
                            PromptIcon::Information);
    showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Pdf, f.context);
    QCOMPARE(f.verify(), QString());
    QVERIFY(QFileInfo(target).size() > 1000);

    // With the window's cases folder, the dialog opens there, beside the case.
    f.context.casesFolder = f.dir.filePath(QStringLiteral("Dossiers"));
    // The "Dossiers" folder is never created; the proposal only needs its path, and answering
    // nullopt cancels, so nothing is written and no message follows.
    f.prompts.expectSaveFileName(f.context.casesFolder + QStringLiteral("/Dupont.pdf"), std::nullopt);
    showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Pdf, f.context);
    QCOMPARE(f.verify(), QString());
}

void TestReportOutput::builtInPdfEntryCancelled()
{
    Fixture f;
    // The built-in PDF entry chosen as the paper printer turns Print into the same save dialog;
    // cancelling it ends without any message.
    f.settings.write(QStringLiteral("ImprimantePapier"), kBuiltInPdfPrinter);
    f.prompts.expectSaveFileName(
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Dupont.pdf")),
        std::nullopt);
    showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Print, f.context);
    QCOMPARE(f.verify(), QString());
}

void TestReportOutput::pdfPrinterGetsTheCaseNameOnTheClipboard()
{
    if (!noPrinters())
        QSKIP("this machine has printers: the print-out would really happen");
    Fixture f;
    // A PDF printer name that no system printer matches, so the print fails with kPdfFailed.
    f.settings.write(QStringLiteral("ImprimantePDF"), QStringLiteral("Imprimante PDF absente"));
    f.prompts.expectMessage(kPdfFailed, PromptIcon::Critical);
    showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Pdf, f.context);
    QCOMPARE(f.verify(), QString());
    // Even though printing fails, the proposed file name "Dupont.pdf" has been handed to
    // setClipboardText exactly once.
    QCOMPARE(f.clipboard, QStringList{"Dupont.pdf"});
}

void TestReportOutput::printWithoutAnyPrinterSaysWhyAndOffersAPdf_data()
{
    QTest::addColumn<bool>("pdfInstead");
    QTest::newRow("the PDF declined") << false;
    QTest::newRow("the PDF taken") << true;
}

void TestReportOutput::printWithoutAnyPrinterSaysWhyAndOffersAPdf()
{
    QFETCH(bool, pdfInstead);
    if (!noPrinters())
        QSKIP("this machine has printers: the print-out would really happen");
    Fixture f;
    f.context.casesFolder = f.dir.path();
    // The expected reason is built from the machine's current state with no printer chosen, so the
    // test holds whether the print service answers or not.
    const QString why = printFailureText(currentPrintSituation(QString()));
    QVERIFY(why.startsWith(kPrintFailed + QStringLiteral(" : ")));
    // The question text is the reason followed by kPdfInstead, and the scripted answer decides
    // whether the save dialog and confirmation must follow.
    f.prompts.expectQuestion(why + kPdfInstead, pdfInstead, PromptIcon::Question);
    const QString target = f.dir.filePath(QStringLiteral("Dupont.pdf"));
    if (pdfInstead) {
        f.prompts.expectSaveFileName(target, target);
        f.prompts.expectMessage(kPdfWritten.arg(QDir::toNativeSeparators(target)), PromptIcon::Information);
    }
    showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Print, f.context);
    QCOMPARE(f.verify(), QString());
    // The file exists only when the PDF was accepted, e.g. pdfInstead false leaves Dupont.pdf
    // absent.
    QCOMPARE(QFileInfo::exists(target), pdfInstead);
}

void TestReportOutput::printFailureSaysWhy_data()
{
    QTest::addColumn<bool>("printersListed");
    QTest::addColumn<bool>("serviceAnswers");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("reason"); // what follows "Impression impossible : "

    // Each row gives the three inputs of printFailureText and the reason expected; only the last
    // row names a printer, and its name appears in the text.
    QTest::newRow("print service down: no printer can be listed")
        << false << false << ""
        << "le service d'impression de l'ordinateur (CUPS) ne répond pas. Il n'est pas installé ou pas démarré : "
           "sans lui, aucune imprimante n'est accessible.";
    QTest::newRow("service up, nothing installed")
        << false << true << ""
        << "aucune imprimante n'est installée sur cet ordinateur. Installez-en une dans les réglages du système, "
           "puis choisissez-la dans les Options.";
    QTest::newRow("printers, none chosen and no default")
        << true << true << ""
        << "aucune imprimante n'est choisie dans les Options et l'ordinateur n'a pas d'imprimante par défaut.";
    QTest::newRow("the printer refused the job")
        << true << true << "Bureau"
        << "l'imprimante « Bureau » n'a pas accepté le document. Vérifiez qu'elle est allumée, en ligne et sans "
           "erreur.";
}

void TestReportOutput::printFailureSaysWhy()
{
    QFETCH(bool, printersListed);
    QFETCH(bool, serviceAnswers);
    QFETCH(QString, printer);
    QFETCH(QString, reason);
    // Every reason is joined to kPrintFailed by " : ", as in the first row: "Impression impossible
    // : le service d'impression …".
    QCOMPARE(printFailureText({printersListed, serviceAnswers, printer}), kPrintFailed + QStringLiteral(" : ") + reason);
}

void TestReportOutput::workbookWrittenAndOpened()
{
    Fixture f;
    showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Spreadsheet, f.context);
    QCOMPARE(f.verify(), QString());
    // The workbook is always written as Temp.xlsx in the data folder, whatever the case is called.
    const QString workbook = f.dir.filePath(QStringLiteral("Temp.xlsx"));
    QVERIFY(QFileInfo(workbook).size() > 1000);
    // Opened once, through openUrl, as a local-file URL.
    QCOMPARE(f.opened, QList<QUrl>{QUrl::fromLocalFile(workbook)});
}

void TestReportOutput::workbookWithoutProgramToOpenIt()
{
    Fixture f;
    f.openSucceeds = false;
    f.prompts.expectMessage(QStringLiteral("Aucun programme de cet ordinateur ne sait ouvrir le classeur %1. "
                                           "Installez un tableur (LibreOffice Calc, par exemple) pour le lire.")
                                .arg(QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("Temp.xlsx")))),
                            PromptIcon::Critical);
    showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Spreadsheet, f.context);
    QCOMPARE(f.verify(), QString());
    // The one title recorded for this failure is "Moratix", not the fixture's kTitle.
    QCOMPARE(f.prompts.titles(), QStringList{"Moratix"});
}

void TestReportOutput::missingDatabaseFailsEachMode_data()
{
    // The mode is kept as int so the column uses a type QTest already knows; each row casts it
    // back to OutputMode.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("message");
    QTest::newRow("display") << int(OutputMode::Display) << "Affichage impossible";
    QTest::newRow("print") << int(OutputMode::Print) << "Impression impossible";
    QTest::newRow("pdf") << int(OutputMode::Pdf) << "Création fichier PDF impossible";
    QTest::newRow("clipboard") << int(OutputMode::Clipboard) << "Copie du décompte impossible";
}

void TestReportOutput::missingDatabaseFailsEachMode()
{
    QFETCH(int, mode);
    QFETCH(QString, message);
    Fixture f;
    QFile db(f.dir.filePath(kResultDatabaseFileName));
    QVERIFY(db.open(QIODevice::WriteOnly));
    // Any bytes that are not a database make reading fail; each mode must then give its own
    // critical message.
    db.write("not a database at all, just some bytes that no reader should take for one");
    db.close();
    f.prompts.expectMessage(message, PromptIcon::Critical);
    // A failed read opens no window, so showReport returns null in every mode.
    QVERIFY(!showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode(mode), f.context));
    QCOMPARE(f.verify(), QString());
}

void TestReportOutput::storeKeepsThePreviousResultOnFailure()
{
    Fixture f;
    // A folder where the database should be: nothing can be written there.
    f.context.dataFolder = f.dir.filePath(QStringLiteral("locked"));
    // A folder is created at the database's own path, so the database cannot be written there.
    QDir().mkpath(f.context.dataFolder + QLatin1Char('/') + kResultDatabaseFileName);
    RunOutcome outcome;
    outcome.reportTemplate = statementLayoutNamed(QStringLiteral("Moratix"));
    CaseData c;
    // Only the start of the message is pinned, since the rest depends on the error the write
    // reports.
    f.prompts.expectMessageStartingWith(QStringLiteral("Impossible"), PromptIcon::Critical);
    QVERIFY(!storeAndShowResult(outcome, c, FirmIdentity{}, OutputMode::Display, f.context));
    QCOMPARE(f.verify(), QString());
}

void TestReportOutput::storeWritesTheRunThenShowsIt()
{
    Fixture f;
    RunOutcome outcome;
    outcome.reportTemplate = statementLayoutNamed(QStringLiteral("MoratixSansEntete2"));
    outcome.input.startDate = test::dmy("01/01/2024");
    outcome.input.endDate = test::dmy("31/12/2024");
    ResultLine initial;
    initial.kind = KindInitialAmount;
    initial.start = outcome.input.startDate;
    // A single initial-amount line of 2500, with the balance matching; the stored detail must hold
    // exactly that one row, labelled "Montant Initial".
    initial.amount = 2500;
    outcome.result.lines = {initial};
    outcome.result.balance = 2500;
    CaseData c;
    c.name = QStringLiteral("Lambert");
    // The Spreadsheet mode is used so that showing the result only records one openUrl call
    // instead of opening a window.
    QVERIFY(storeAndShowResult(outcome, c, FirmIdentity{}, OutputMode::Spreadsheet, f.context));
    QCOMPARE(f.verify(), QString());
    const std::optional<ResultTables> stored = readResultDatabase(f.dir.filePath(kResultDatabaseFileName));
    QVERIFY(stored);
    QCOMPARE(stored->global.nomDossier, QStringLiteral("Lambert"));
    QCOMPARE(stored->detail.size(), std::size_t(1));
    QCOMPARE(stored->detail[0].libelle, QStringLiteral("Montant Initial"));
    QCOMPARE(f.opened.size(), 1);
}

// Every statement carries its notes; the box says them once for a case, its dates and its
// table.
void TestReportOutput::rateNotesSaidOnceForTheCaseAndTable()
{
    Fixture f;
    // The RateNotesSaid object outlives the runs; it is what remembers which case, dates and table
    // have already had their notes said.
    RateNotesSaid said;
    f.context.rateNotesSaid = &said;
    RunOutcome outcome;
    outcome.reportTemplate = statementLayoutNamed(QStringLiteral("Moratix"));
    outcome.input.startDate = test::dmy("01/03/2026");
    outcome.input.endDate = test::dmy("31/12/2026");
    outcome.rateTableTitle = QStringLiteral("Taux de refinancement de la BCE");
    const QString note =
        QStringLiteral("Dernier taux connu de la table : 2,40 %, taux supposé inchangé depuis le 17/06/2026.");
    outcome.rateNotes = QStringList{note};
    CaseData c;
    c.name = QStringLiteral("Lambert");
    const auto run = [&] {
        QVERIFY(storeAndShowResult(outcome, c, FirmIdentity{}, OutputMode::Spreadsheet, f.context));
        QCOMPARE(f.verify(), QString());
    };

    f.prompts.expectMessage(note, PromptIcon::Information);
    run();
    // No message is scripted here, so a second box for the same case, dates and table would make
    // verify() fail.
    run(); // the same case and table: not again
    // Changing only the end date, then only the table title, then only the case name, each brings
    // the note back once.
    outcome.input.endDate = test::dmy("30/12/2026");
    f.prompts.expectMessage(note, PromptIcon::Information);
    run();
    outcome.rateTableTitle = QStringLiteral("Taux du prêt marginal de la Banque de France");
    f.prompts.expectMessage(note, PromptIcon::Information);
    run();
    c.name = QStringLiteral("Martin");
    f.prompts.expectMessage(note, PromptIcon::Information);
    run();
    const std::optional<ResultTables> stored = readResultDatabase(f.dir.filePath(kResultDatabaseFileName));
    QVERIFY(stored);
    // Whether or not the box was shown, the note is stored with each result, as notesTaux.
    QCOMPARE(stored->global.notesTaux, note);
}

void TestReportOutput::outputsNeverReplaceAPipe_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("pipe");
    QTest::newRow("workbook") << int(OutputMode::Spreadsheet) << "Temp.xlsx";
    QTest::newRow("PDF chosen by the user") << int(OutputMode::Pdf) << "Dupont.pdf";
    QTest::newRow("result database") << int(OutputMode::Display) << QString(kResultDatabaseFileName);
}

// The window's outputs, like moratix-calc's, leave a pipe (or a device) standing where a
// file was expected, and say so.
void TestReportOutput::outputsNeverReplaceAPipe()
{
    QFETCH(int, mode);
    QFETCH(QString, pipe);
    Fixture f;
    const QString path = f.dir.filePath(pipe);
    // mkfifo fails on an existing path, so the database the fixture wrote is removed before the
    // pipe takes its place.
    if (pipe == kResultDatabaseFileName)
        QFile::remove(path);
    QProcess make;
    make.start(QStringLiteral("mkfifo"), {path});
    QVERIFY(make.waitForFinished() && make.exitCode() == 0);
    // For the PDF row the built-in entry is chosen and the dialog's answer is the pipe's path, as
    // a user might pick it.
    if (OutputMode(mode) == OutputMode::Pdf) {
        f.settings.write(QStringLiteral("ImprimantePDF"), kBuiltInPdfPrinter);
        f.prompts.expectSaveFileName(
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(pipe), path);
    }
    f.prompts.expectMessage(QStringLiteral("Impossible d'écrire dans %1 : ce n'est pas un fichier ordinaire "
                                           "(périphérique, tube ou dossier), il n'a pas été remplacé.")
                                .arg(QDir::toNativeSeparators(path)),
                            PromptIcon::Critical);
    // A pipe at the database path is met when the result is written, so that row goes through
    // storeAndShowResult.
    if (pipe == kResultDatabaseFileName) {
        RunOutcome outcome;
        outcome.reportTemplate = statementLayoutNamed(QStringLiteral("Moratix"));
        QVERIFY(!storeAndShowResult(outcome, CaseData{}, FirmIdentity{}, OutputMode(mode), f.context));
    } else {
        showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode(mode), f.context);
    }
    QCOMPARE(f.verify(), QString());
    // The pipe is still there and still not a regular file, and the workbook was never opened
    // after the refusal.
    QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
    QVERIFY(f.opened.isEmpty());
}

void TestReportOutput::pdfNeverReplacesTheOpenCase_data()
{
    QTest::addColumn<QString>("chosen"); // the name chosen in the dialog, in the fixture's folder
    QTest::newRow("the case's own name") << "Dupont.dos";
    QTest::newRow("a link to the case") << "lien.pdf";
}

void TestReportOutput::pdfNeverReplacesTheOpenCase()
{
    QFETCH(QString, chosen);
    Fixture f;
    f.settings.write(QStringLiteral("ImprimantePDF"), kBuiltInPdfPrinter);
    f.context.casesFolder = f.dir.path();
    f.context.caseFile = f.dir.filePath(QStringLiteral("Dupont.dos"));
    // The case file's exact bytes, read back at the end to prove nothing changed them.
    const QByteArray caseBytes = "*\r\nDupont\r\n";
    QFile caseFile(f.context.caseFile);
    QVERIFY(caseFile.open(QIODevice::WriteOnly) && caseFile.write(caseBytes) == caseBytes.size());
    caseFile.close();
    // A symbolic link to the case file with a .pdf name; its row shows the refusal also holds for
    // a path that leads to the case file.
    QVERIFY(QFile::link(f.context.caseFile, f.dir.filePath(QStringLiteral("lien.pdf"))));
    const QString path = f.dir.filePath(chosen);
    f.prompts.expectSaveFileName(f.dir.filePath(QStringLiteral("Dupont.pdf")), path);
    f.prompts.expectMessage(QStringLiteral("Impossible d'écrire dans %1 : c'est le fichier du dossier lu pour ce "
                                           "calcul, il n'a pas été remplacé.")
                                .arg(QDir::toNativeSeparators(path)),
                            PromptIcon::Critical);
    showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Pdf, f.context);
    QCOMPARE(f.verify(), QString());
    QVERIFY(caseFile.open(QIODevice::ReadOnly));
    QCOMPARE(caseFile.readAll(), caseBytes);
}

void TestReportOutput::builtInEntryIsListed()
{
    // The built-in PDF entry is listed after every system printer.
    QCOMPARE(availablePrinterNames().last(), kBuiltInPdfPrinter);
}

void TestReportOutput::proposedFileNameStaysInItsFolder_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "SARL Martin & Fils" << "SARL Martin & Fils";
    // Each separator becomes "_", and the leading climb is cut, so the name cannot leave its
    // folder.
    QTest::newRow("folders climbed") << "../../etc/Dupont" << "_.._etc_Dupont";
    // Colon and backslashes each become "_": "C:\Temp\x" gives "C__Temp_x".
    QTest::newRow("Windows separators and drive") << "C:\\Temp\\x" << "C__Temp_x";
    // A name that is empty, or made only of dots once trimmed, falls back to "Moratix".
    QTest::newRow("dots only") << "..." << "Moratix";
    QTest::newRow("empty") << "" << "Moratix";
    QTest::newRow("control characters") << "a\tb\nc" << "a_b_c";
    QTest::newRow("trailing dots and blanks") << "SCI Dupont. . " << "SCI Dupont";
    // A Windows device name, even lower-case or followed by a dot and more text, gets a leading
    // "_"; it is left alone when only part of a longer word, as in "CONSORTS".
    QTest::newRow("Windows device") << "con" << "_con";
    QTest::newRow("Windows device with a dot") << "LPT1.recouvrement" << "_LPT1.recouvrement";
    QTest::newRow("device name inside a longer name") << "CONSORTS Martin" << "CONSORTS Martin";
}

void TestReportOutput::proposedFileNameStaysInItsFolder()
{
    QFETCH(QString, caseName);
    QFETCH(QString, fileName);
    QCOMPARE(fileNameFrom(caseName), fileName);
}

QTEST_MAIN(TestReportOutput)
#include "test_reportoutput.moc"

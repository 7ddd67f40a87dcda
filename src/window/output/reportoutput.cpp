#include "reportoutput.h"

#include "printers.h"
#include "ratenotessaid.h"
#include "statementclipboard.h"
#include "statementpreview.h"
#include "core/statement/resultdatabase.h"
#include "core/statement/spreadsheetexport.h"
#include "reports/statementreport.h"

#include "core/calc/casedata.h"
#include "core/common/filenames.h"
#include "core/common/filetargets.h"
#include "core/common/linkopening.h"
#include "core/common/prompts.h"
#include "core/common/settings.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStandardPaths>
#include <memory>

namespace moratix {

namespace {

UrlOpener desktopOr(const UrlOpener &open)
{
    if (open)
        return open;
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

void fail(ReportOutputContext &c, const QString &text)
{
    c.prompts.message(text, PromptIcon::Critical);
}

// A printer name that matches no installed printer leaves the default printer in force.
// The job carries the case's name, which the print queue shows and a PDF printer names its
// file after. Empty when printed, otherwise why not.
QString printOn(const QString &printerName, const StatementReport &report, const QString &caseName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(caseName.trimmed().isEmpty() ? QStringLiteral("Moratix") : caseName.trimmed());
    if (QPrinterInfo::availablePrinterNames().contains(printerName))
        printer.setPrinterName(printerName);
    if (!printer.printerName().isEmpty()) {
        setStatementPageLayout(printer);
        if (report.paint(printer))
            return QString();
    }
    return printFailureText(currentPrintSituation(printer.printerName()));
}

// The built-in PDF entry: a file chosen by the user, the case name proposed.
void saveAsPdf(ReportOutputContext &c, const ResultTables &tables, const StatementLayout &layout)
{
    // Beside the case it belongs to, where the firm keeps its files.
    const QString folder = !c.casesFolder.isEmpty()
        ? c.casesFolder
        : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::optional<QString> path = c.prompts.saveFileName(
        QStringLiteral("Créer un document PDF"),
        QDir(folder).filePath(fileNameFrom(tables.global.nomDossier) + QStringLiteral(".pdf")),
        QStringLiteral("Documents PDF (*.pdf)"));
    if (!path)
        return;
    if (!canBeReplacedByAFile(*path)) {
        fail(c, notAFileTargetMessage(*path));
        return;
    }
    if (isSameFile(*path, c.caseFile)) {
        fail(c, replacesAnInputMessage(*path, QStringLiteral("du dossier")));
        return;
    }
    if (!writeStatementPdf(*path, tables, layout, c.today)) {
        fail(c, kPdfFailed);
        return;
    }
    c.prompts.message(kPdfWritten.arg(QDir::toNativeSeparators(*path)), PromptIcon::Information);
}

QWidget *preview(ReportOutputContext &c, const StatementReport &report)
{
    auto *dialog = new StatementPreview(report.document(), c.parent);
    dialog->setWindowTitle(c.prompts.title());
    setStatementPageLayout(*dialog->printer());
    // The preview paints again whenever its page setup changes, long after this returns.
    auto painted = std::make_shared<bool>(true);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [report, painted](QPrinter *printer) { *painted = report.paint(*printer) && *painted; });
    // The whole width of the screen, 96 % of its height, in its top left corner.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        dialog->resize(area.width(), static_cast<int>(area.height() * 0.96));
        dialog->move(area.topLeft());
    }
    dialog->show();
    if (!*painted) {
        dialog->close();
        fail(c, kDisplayFailed);
        return nullptr;
    }
    return dialog;
}

void exportWorkbook(ReportOutputContext &c, const ResultTables &tables, bool letterhead)
{
    const QString path = QDir(c.dataFolder).filePath(kSpreadsheetFileName);
    const PromptsTitled title(c.prompts, QStringLiteral("Moratix"));
    QString error;
    if (!canBeReplacedByAFile(path)) {
        fail(c, notAFileTargetMessage(path));
        return;
    }
    if (!writeStatementWorkbook(path, tables, letterhead, c.today, &error)) {
        fail(c, error);
        return;
    }
    if (!desktopOr(c.openUrl)(QUrl::fromLocalFile(path)))
        fail(c, QStringLiteral("Aucun programme de cet ordinateur ne sait ouvrir le classeur %1. "
                               "Installez un tableur (LibreOffice Calc, par exemple) pour le lire.")
                    .arg(QDir::toNativeSeparators(path)));
}

void toClipboard(ReportOutputContext &c, const QString &text)
{
    if (c.setClipboardText)
        c.setClipboardText(text);
    else if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString failureOf(OutputMode mode)
{
    switch (mode) {
    case OutputMode::Display: return kDisplayFailed;
    case OutputMode::Print: return kPrintFailed;
    case OutputMode::Pdf: return kPdfFailed;
    case OutputMode::Clipboard: return kCopyFailed;
    case OutputMode::Spreadsheet: break;
    }
    return QStringLiteral("Création du classeur impossible");
}

} // namespace

QWidget *showReport(const StatementLayout &layout, OutputMode mode, ReportOutputContext &c)
{
    // The outputs read the statement from the database, never from memory.
    QString error;
    const std::optional<ResultTables> tables =
        readResultDatabase(QDir(c.dataFolder).filePath(kResultDatabaseFileName), &error);
    if (!tables) {
        fail(c, failureOf(mode));
        return nullptr;
    }
    const StatementReport report(*tables, layout, c.today);

    switch (mode) {
    case OutputMode::Display:
        return preview(c, report);
    case OutputMode::Print: {
        QString printer = settings::paperPrinter(c.settings);
        if (printer.isEmpty())
            printer = systemDefaultPrinterName();
        if (printer == kBuiltInPdfPrinter) {
            saveAsPdf(c, *tables, layout);
            return nullptr;
        }
        // The statement the user wanted on paper can still leave as a PDF.
        const QString failure = printOn(printer, report, tables->global.nomDossier);
        if (!failure.isEmpty() && c.prompts.question(failure + kPdfInstead, PromptIcon::Question))
            saveAsPdf(c, *tables, layout);
        return nullptr;
    }
    case OutputMode::Pdf: {
        // The program writes PDF itself: a PDF printer is only used when one is chosen.
        const QString printer = settings::pdfPrinter(c.settings);
        if (printer.isEmpty() || printer == kBuiltInPdfPrinter) {
            saveAsPdf(c, *tables, layout);
        } else {
            if (!tables->global.nomDossier.isEmpty())
                toClipboard(c, tables->global.nomDossier + QStringLiteral(".pdf"));
            if (!printOn(printer, report, tables->global.nomDossier).isEmpty())
                fail(c, kPdfFailed);
        }
        return nullptr;
    }
    case OutputMode::Spreadsheet:
        exportWorkbook(c, *tables, layout.letterhead);
        return nullptr;
    case OutputMode::Clipboard:
        copyStatement(report.document(), *QGuiApplication::clipboard());
        if (c.sayDone)
            c.sayDone(kStatementCopied);
        return nullptr;
    }
    return nullptr;
}

bool storeAndShowResult(const RunOutcome &outcome, const CaseData &caseData, const FirmIdentity &identity,
                        OutputMode mode, ReportOutputContext &c)
{
    const ResultTables tables{buildGlobalRow(identity, caseData, outcome),
                              buildDetailRows(outcome.result, outcome.input.markerFlag)};
    QString error;
    const QString database = QDir(c.dataFolder).filePath(kResultDatabaseFileName);
    if (!canBeReplacedByAFile(database)) {
        fail(c, notAFileTargetMessage(database));
        return false;
    }
    if (!writeResultDatabase(database, tables, &error)) {
        fail(c, error);
        return false;
    }
    showReport(outcome.reportTemplate, mode, c);
    // After the statement, which carries the notes too: a rate the table lacks must not go
    // unnoticed on screen either, but once said it need not interrupt every output.
    const bool sayNotes =
        c.rateNotesSaid ? c.rateNotesSaid->sayNow(caseData, outcome) : !outcome.rateNotes.isEmpty();
    if (sayNotes)
        c.prompts.message(outcome.rateNotes.join(QLatin1Char('\n')), PromptIcon::Information);
    return true;
}

} // namespace moratix

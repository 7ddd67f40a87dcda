#pragma once

#include "core/calc/calculationrun.h"
#include "core/calc/statementlayout.h"
#include "outputmode.h"

#include "core/common/date.h"

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace moratix {

class Prompts;
class RateNotesSaid;
class SettingsStore;
struct CaseData;
struct FirmIdentity;

inline const QString kDisplayFailed = QStringLiteral("Affichage impossible");
inline const QString kPrintFailed = QStringLiteral("Impression impossible");
inline const QString kPdfFailed = QStringLiteral("Création fichier PDF impossible");
inline const QString kCopyFailed = QStringLiteral("Copie du décompte impossible");
// Said once the document is written, with where it went: a firm looks for it next.
inline const QString kPdfWritten = QStringLiteral("Le document PDF a été enregistré : %1");
// Put after why a print-out failed.
inline const QString kPdfInstead = QStringLiteral("\n\nVoulez-vous créer un document PDF à la place ?");

// What the output needs around it. The two functions are seams for the tests; left
// empty they use the clipboard and the desktop's default programs.
struct ReportOutputContext {
    ReportOutputContext(Prompts &p, const SettingsStore &s) : prompts(p), settings(s) {}

    Prompts &prompts;
    const SettingsStore &settings;
    QString dataFolder;     // where Base.db and Temp.xlsx are
    QString casesFolder;    // where the PDF save dialog opens (the documents folder when empty)
    QString caseFile;       // the open case's file, which no document may replace
    Date today;             // the date of the edition
    QWidget *parent = nullptr;
    // What the window said of the rates before; null: every run's notes are said.
    RateNotesSaid *rateNotesSaid = nullptr;
    std::function<void(const QString &)> setClipboardText;
    std::function<bool(const QUrl &)> openUrl; // false when no program could open it
    // Where the window says, without a box to close, that the statement was copied; null:
    // nowhere.
    std::function<void(const QString &)> sayDone;
};

// Shows, prints or exports the statement that the result database holds, in the given
// layout: 1 a preview window (returned, it deletes itself when closed), 2 the paper
// printer of the settings or the default one (when it fails, why, and a PDF offered
// instead), 3 the PDF printer of the settings, or when none is set (or the built-in entry
// is) a PDF the program writes where the user says, 4 the workbook "Temp.xlsx" of the data
// folder opened with the desktop's program, 5 the clipboard (statementclipboard.h), said
// through ReportOutputContext::sayDone.
QWidget *showReport(const StatementLayout &layout, OutputMode mode, ReportOutputContext &context);

// The end of a calculation run: the result written into the database, then handed to
// showReport, then the run's rate notes in one message unless they were just said for the
// same case and table (ReportOutputContext::rateNotesSaid). False, after a message, when the
// database could not be written.
bool storeAndShowResult(const RunOutcome &outcome, const CaseData &caseData, const FirmIdentity &identity,
                        OutputMode mode, ReportOutputContext &context);

} // namespace moratix

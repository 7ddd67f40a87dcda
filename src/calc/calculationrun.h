#pragma once

#include "casefield.h"

#include "calculationinput.h"
#include "resultline.h"
#include "statementlayout.h"

#include "common/datevalidity.h"

#include <QString>
#include <QStringList>

namespace moratix {

class Clock;
class Prompts;
struct CaseData;
struct WorkingRateTables;

// What the firm's identity and the settings say about a run.
struct RunSettings {
    bool markerFlag = false;    // "§" in the firm's fax field
    int anatocismeRule = 0;
    int capitaliserRule = 0;
    int currency = 0;
    bool letterhead = false;
};

// Where the run finds its files and how it speaks to the user.
struct RunContext {
    RunContext(Prompts &p, const Clock &c, QString caption) : prompts(p), clock(c), title(std::move(caption)) {}

    Prompts &prompts;
    const Clock &clock;
    QString title;              // the main window's caption, title of the run's messages
    QString workingRateFile;    // "Taux.txt"
    QString countryTableFile;   // the chosen table, copied onto the working file for the ECB
    QString banqueDeFranceFile; // "FranceBdF.txt", put back as working file after a BdF run
    RunSettings settings;
    // The working file as loadSortedWorkingRateTable reads it, for a caller that computes
    // many cases on the same table: parsed once instead of once a case, which is most of
    // the time of a small case. Null to read the file; never used once the run has
    // rewritten the file (the ECB's semester rates).
    const WorkingRateTables *sortedWorkingTables = nullptr;
};

struct RunOutcome {
    bool completed = false;
    bool rateTableFound = true;        // false when the working rate file could not be read
    CaseField focus = CaseField::None; // where the user is sent back when not completed
    CalculationInput input;
    ResultStore result;
    StatementLayout reportTemplate;
    QString rateTableTitle;            // the table the statement names
    QStringList rateNotes;             // what the statement says of rates the table lacks
};

inline const QString kAmountRequired = QStringLiteral("Le montant est obligatoire.");
inline const QString kStartDateRequired = QStringLiteral("La date de début de calcul est obligatoire.");
inline const QString kEndDateRequired = QStringLiteral("La date d'échéance est obligatoire.");
inline const QString kL211DateRequired = QStringLiteral("Veuillez indiquer une date.");
// `line` counted from 1, as the grid's rows are read.
inline QString undatedPaymentText(int line)
{
    return QStringLiteral("La ligne %1 des versements a un montant mais pas de date valable.").arg(line);
}
inline const QString kEndBeforeStart =
    QStringLiteral("La date d'échéance doit être supérieure à la date de début de calcul");
inline const QString kResultOutOfRange =
    QStringLiteral("Le calcul est impossible : le montant, les versements ou les taux sont trop élevés.");
// The day-by-day variant writes a line per day: a century at most, whose statement is
// already some 800 pages.
constexpr int kMaxDailyDays = 36525;
inline const QString kDailyPeriodTooLong =
    QStringLiteral("Le calcul jour par jour est limité à 100 ans : raccourcissez la période du calcul.");
inline const QString kSemesterQuestion =
    QStringLiteral("Voulez-vous utiliser seulement les taux semestriels ?");
inline const QString kL211Question =
    QStringLiteral("Pour utiliser la date de décision de justice, cliquer sur OUI. \r\n"
                   "Pour utiliser la date de notification, cliquer sur NON.");

// The calculation behind the output buttons: checks the case, takes its dates, asks the
// option questions, reloads the working rate table and runs the interest engine. The
// result database and the output come after it, from the outcome.
RunOutcome runCaseCalculation(const CaseData &caseData, RunContext &context);

// The engine's input as the run takes it from the case fields: amounts and dates read from
// their texts (the L211-18 date aside, which comes from the user's answer).
CalculationInput snapshotInput(const CaseData &caseData, const RunSettings &settings);

} // namespace moratix

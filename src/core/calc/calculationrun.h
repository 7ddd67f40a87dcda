#pragma once

#include "casefield.h"

#include "calculationinput.h"
#include "ratesfreshness.h"
#include "ratetablereading.h"
#include "resultline.h"
#include "statementlayout.h"

#include "core/common/datevalidity.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace moratix {

class Clock;
class Prompts;
struct CaseData;

// What the firm's identity and the settings say about a run.
struct RunSettings {
    bool markerFlag = false;    // "§" in the firm's fax field
    int anatocismeRule = 0;
    int capitaliserRule = 0;
    int currency = 0;
    bool letterhead = false;
};

// What the run computes with and how it speaks to the user. The case names the kind of
// its table; the caller hands the table itself.
struct RunContext {
    RunContext(Prompts &p, const Clock &c) : prompts(p), clock(c) {}

    Prompts &prompts;
    const Clock &clock;
    // The rates the case is computed on, sorted as every reader of a table sorts them
    // (readSortedRateTable), with the lines that could not be read and the record of rate
    // checks that tells how fresh they are. Null when the table could not be opened. The
    // run says either (kRateFileNotFound, the refused lines) and gives no statement.
    const RateTableReading *rates = nullptr;
    // The name the statement gives an own table ("Suisse" for "Taux2Suisse.txt").
    QString ownTableName;
    RunSettings settings;
};

// How far a run went: what the rate frame looks at to leave the working file as the
// table's rule wants it (RateFrame::afterRun).
enum class RunProgress {
    FieldRefused,    // a field is missing or wrong
    L211DateMissing, // the L211-18 option without a decision or notification date
    RatesTaken,      // past every check: the rates were taken (and computed on, unless out of range)
};

struct RunOutcome {
    bool completed = false;
    RunProgress progress = RunProgress::FieldRefused;
    bool rateTableFound = true;        // false when the context had no usable rates to give
    CaseField focus = CaseField::None; // where the user is sent back when not completed
    CalculationInput input;
    ResultStore result;
    StatementLayout reportTemplate;
    QString rateTableTitle;            // the table the statement names
    QStringList rateNotes;             // what the statement says of rates the table lacks
    std::optional<RatesFreshness> ratesFreshness; // when the table's rates were last checked
    // The half-yearly rates computed on instead of the table, when the user asked for them.
    std::optional<RateTable> semesterSchedule;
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
inline QString amountlessPaymentText(int line)
{
    return QStringLiteral("La ligne %1 des versements a une date mais pas de montant.").arg(line);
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
// option questions, takes the rates (replaced by the semester schedule when the table
// offers it and the user wants it) and runs the interest engine. It reads and writes no
// file. The result database and the output come after it, from the outcome.
RunOutcome runCaseCalculation(const CaseData &caseData, RunContext &context);

// The engine's input as the run takes it from the case fields: amounts and dates read from
// their texts (the L211-18 date aside, which comes from the user's answer).
CalculationInput snapshotInput(const CaseData &caseData, const RunSettings &settings);

} // namespace moratix

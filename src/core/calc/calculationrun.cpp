#include "calculationrun.h"

#include "casedata.h"
#include "casefigurerules.h"
#include "interestengine.h"
#include "rateadjustment.h"
#include "ratetablekind.h"
#include "semesterschedule.h"
#include "templatechoice.h"
#include "workingratetable.h"

#include "core/common/clock.h"
#include "core/common/numberparse.h"
#include "core/common/prompts.h"

#include <utility>

namespace moratix {

namespace {

Date dateOf(const QString &text) { return parseDate(text).value_or(Date{}); }

// Stops the run with a message and sends the user back to the field.
bool refuse(RunOutcome &outcome, RunContext &context, const QString &text, PromptIcon icon,
            CaseField field)
{
    context.prompts.message(text, icon);
    outcome.focus = field;
    return false;
}

bool checkFields(const CaseData &c, RunContext &context, RunOutcome &outcome)
{
    if (c.initialAmount.trimmed().isEmpty())
        return refuse(outcome, context, kAmountRequired, PromptIcon::Exclamation, CaseField::InitialAmount);
    // Read by its leading number, "1,2,3" would have been computed as 1,20.
    if (const QString refusal = initialAmountRule(context.settings.currency).check(c.initialAmount).refusal;
        !refusal.isEmpty())
        return refuse(outcome, context, refusal, PromptIcon::Exclamation, CaseField::InitialAmount);
    if (c.startDate.trimmed().isEmpty())
        return refuse(outcome, context, kStartDateRequired, PromptIcon::Exclamation, CaseField::StartDate);
    if (c.endDate.trimmed().isEmpty())
        return refuse(outcome, context, kEndDateRequired, PromptIcon::Exclamation, CaseField::EndDate);
    // The window lets no bad date through, but a case file may hold one.
    const std::pair<const QString *, CaseField> dates[] = {
        {&c.judgmentDate, CaseField::JudgmentDate}, {&c.applicationDate, CaseField::None},
        {&c.startDate, CaseField::StartDate},       {&c.endDate, CaseField::EndDate},
        {&c.majorationDate, CaseField::None},       {&c.capitalisationDate, CaseField::None}};
    for (const auto &[text, field] : dates)
        if (!text->trimmed().isEmpty() && !parseDate(*text))
            return refuse(outcome, context, kBadDateFormat, PromptIcon::Exclamation, field);
    // The engine passes over a line without a date: the statement would leave out a payment
    // the grid shows. A date without an amount would print a supplement of 0,00 and cut the
    // interest in two at that date for nothing.
    for (std::size_t i = 0; i < c.payments.size(); ++i) {
        const PaymentLine &p = c.payments[i];
        const int line = static_cast<int>(i) + 1;
        if (!p.amount.isZero() && p.date.isNull())
            return refuse(outcome, context, undatedPaymentText(line), PromptIcon::Exclamation, CaseField::None);
        if (p.amount.isZero() && !p.date.isNull())
            return refuse(outcome, context, amountlessPaymentText(line), PromptIcon::Exclamation, CaseField::None);
    }
    if (const QString refusal = majorationRateRule().check(c.majorationRate).refusal;
        !refusal.isEmpty() && !c.majorationRate.trimmed().isEmpty())
        return refuse(outcome, context, refusal, PromptIcon::Exclamation, CaseField::MajorationRate);
    // The run would read the leading digits of any text: "15/06/2022" added 15 points.
    for (const auto &[text, name] : {std::pair{&c.ratePlus, kRatePlusName}, std::pair{&c.rateTimes, kRateTimesName}}) {
        const QString refusal = rateAdjustmentTextRefusal(*text, name);
        if (!refusal.isEmpty())
            return refuse(outcome, context, refusal, PromptIcon::Exclamation, CaseField::None);
    }
    if (dateOf(c.endDate) < dateOf(c.startDate))
        return refuse(outcome, context, kEndBeforeStart, PromptIcon::Critical, CaseField::EndDate);
    // Over centuries the lines of each day would take minutes and gigabytes to build, and a
    // statement of millions of lines is of no use to anyone.
    if (context.settings.markerFlag && daysBetween(dateOf(c.startDate), dateOf(c.endDate)) >= kMaxDailyDays)
        return refuse(outcome, context, kDailyPeriodTooLong, PromptIcon::Exclamation, CaseField::EndDate);
    return true;
}

// An exponent typed into an amount or a rate, or a damaged case file, can take the figures
// past what the decimals hold: a statement of figures out of range must not pass for a
// result.
bool isResultInRange(const ResultStore &result)
{
    if (!result.totalInterest.isValid() || !result.balance.isValid())
        return false;
    for (const ResultLine &line : result.lines)
        if (!line.amount.isValid() || !line.interest.isValid() || !line.cumulativeInterest.isValid()
            || !line.rate.isValid())
            return false;
    return true;
}

} // namespace

CalculationInput snapshotInput(const CaseData &c, const RunSettings &settings)
{
    CalculationInput in;
    in.initialAmount = leadingDecimalFrench(c.initialAmount);
    in.majorationRate = leadingDecimalFrench(c.majorationRate);
    in.judgmentOrStartDate = dateOf(c.judgmentDate.isEmpty() ? c.startDate : c.judgmentDate);
    in.applicationOrStartDate = dateOf(c.applicationDate.isEmpty() ? c.startDate : c.applicationDate);
    in.startDate = dateOf(c.startDate);
    in.endDate = dateOf(c.endDate);
    in.majorationDate = dateOf(c.majorationDate);
    in.capitalisationDate = dateOf(c.capitalisationDate);
    in.markerFlag = settings.markerFlag;
    in.anatocisme = c.anatocisme;
    in.affectation = c.affectation;
    in.l211 = c.l211;
    in.ratePlus = leadingDecimalFrench(c.ratePlus);
    in.rateTimes = leadingDecimalFrench(c.rateTimes);
    in.anatocismeRule = settings.anatocismeRule;
    in.capitaliserRule = settings.capitaliserRule;
    in.currency = settings.currency;
    in.payments = c.payments;
    return in;
}

RunOutcome runCaseCalculation(const CaseData &c, RunContext &context)
{
    RunOutcome outcome;
    if (!checkFields(c, context, outcome))
        return outcome;
    if (c.l211 && c.judgmentDate.trimmed().isEmpty() && c.applicationDate.trimmed().isEmpty()) {
        refuse(outcome, context, kL211DateRequired, PromptIcon::Exclamation, CaseField::JudgmentDate);
        outcome.progress = RunProgress::L211DateMissing;
        return outcome;
    }
    outcome.progress = RunProgress::RatesTaken;

    const RateTableKind &kind = c.tableKind;
    outcome.input = snapshotInput(c, context.settings);
    WorkingRateTables tables;
    // Without rates there is no statement: computed at 0 %, it would pass for one.
    const auto takeRates = [&] {
        if (!context.rates) {
            context.prompts.message(kRateFileNotFound, PromptIcon::None);
            outcome.rateTableFound = false;
            return false;
        }
        tables.working = context.rates->table;
        return true;
    };

    // A table that cannot be read, in whole or in part, is said and gives no statement:
    // what remained of it would put a silent 0 % or a wrong rate on the days of lost lines.
    if (context.rates && !context.rates->isUsable()) {
        context.prompts.message(rateTableRefusal(*context.rates, kind.title(context.ownTableName)),
                                PromptIcon::Exclamation);
        outcome.rateTableFound = false;
        return outcome;
    }

    bool semesterSchedule = false;
    if (kind.facts().semesterScheduleOffered) {
        if (!takeRates())
            return outcome;
        semesterSchedule = context.prompts.question(kSemesterQuestion, PromptIcon::None);
        if (semesterSchedule) {
            buildSemesterSchedule(tables, context.clock.today());
            outcome.semesterSchedule = tables.working;
        }
    }

    if (c.l211) {
        const bool judgment = context.prompts.question(kL211Question, PromptIcon::None);
        const QString &first = judgment ? c.judgmentDate : c.applicationDate;
        const QString &other = judgment ? c.applicationDate : c.judgmentDate;
        outcome.input.l211Date = dateOf(first.isEmpty() ? other : first);
    }

    // The semester schedule, when asked for, stands for the table.
    if (!semesterSchedule && !takeRates())
        return outcome;
    const QString negative = negativeAdjustedRateRefusal(tables.working, outcome.input.ratePlus,
                                                         outcome.input.rateTimes, outcome.input.startDate,
                                                         outcome.input.endDate);
    if (!negative.isEmpty()) {
        refuse(outcome, context, negative, PromptIcon::Exclamation, CaseField::None);
        return outcome;
    }
    outcome.result = runInterestEngine(outcome.input, tables.working);
    outcome.rateTableTitle = kind.title(context.ownTableName);
    outcome.rateNotes = rateNotes(tables.working, kind.notesDating(semesterSchedule, tables.working),
                                  outcome.input.startDate, outcome.input.endDate);
    outcome.ratesFreshness = ratesFreshness(kind, *context.rates);
    outcome.reportTemplate = chooseReportTemplate(kind, c.l211, context.settings.letterhead);
    // The figures at fault may be the amount, a payment, a rate or an end date centuries
    // away: the focus stays where the user left it rather than blaming the amount.
    outcome.completed = isResultInRange(outcome.result)
        || refuse(outcome, context, kResultOutOfRange, PromptIcon::Exclamation, CaseField::None);
    return outcome;
}

} // namespace moratix

#include "interestengine.h"

#include "amountpass.h"
#include "dailyinterestafter.h"
#include "interestcuts.h"

#include <algorithm>

namespace moratix {

namespace {

ResultLine interestLine(Date start, Date end, const Decimal &rate)
{
    ResultLine line;
    line.kind = KindInterest;
    line.start = start;
    line.end = end;
    line.days = daysBetween(start, end) + 1;
    line.rate = rate;
    return line;
}

// "Acompte (du 15/01/2020)", or "Versement (du 15/01/2020)" for a line without a label.
QString earlyPaymentLabel(const QString &label, const Decimal &amount, Date date)
{
    const QString base = !label.isEmpty() ? label
        : amount < 0                      ? QStringLiteral("Versement")
                                          : QStringLiteral("Supplément");
    return base + QStringLiteral(" (du ") + formatDate(date) + QLatin1Char(')');
}

ResultLine eventLine(LineKind kind, Date date)
{
    ResultLine line;
    line.kind = kind;
    line.start = date;
    return line;
}

// The last day of the rate period that contains `day`: the day before the first row that
// starts after it, or the end date when that comes first or no row starts later.
Date periodEnd(const RateTable &table, Date day, Date endDate)
{
    for (const RatePeriod &row : table.rows) {
        if (!row.start.isNull() && row.start > day) {
            const Date beforeRow = row.start.plusDays(-1);
            return beforeRow < endDate ? beforeRow : endDate;
        }
    }
    return endDate;
}

// One line per rate period from the start date to the end date; a period longer than a
// year is cut at each 31 December (one of 365 days or less is not).
std::vector<ResultLine> rateStretches(const CalculationInput &in, const RateTable &table)
{
    std::vector<ResultLine> lines;
    Date current = in.startDate;
    for (;;) {
        const Date stop = periodEnd(table, current, in.endDate);
        while (daysBetween(current, stop) + 1 > 365) {
            const Date yearEnd = Date::fromYmd(current.year(), 12, 31);
            lines.push_back(interestLine(current, yearEnd, rateInForce(table, current)));
            current = yearEnd.plusDays(1);
        }
        lines.push_back(interestLine(current, stop, rateInForce(table, current)));
        if (stop == in.endDate)
            return lines;
        current = stop.plusDays(1);
    }
}

// The day-by-day variant: a line for the days before the start date, then one line per
// day whose amount accumulates the initial amount day after day.
std::vector<ResultLine> dailyLines(const CalculationInput &in, const RateTable &table)
{
    std::vector<ResultLine> lines;
    ResultLine before = interestLine(in.judgmentOrStartDate, in.startDate.plusDays(-1), Decimal());
    before.amount = Decimal(before.days) * in.initialAmount;
    lines.push_back(before);
    for (Date d = in.startDate; d <= in.endDate; d = d.plusDays(1)) {
        ResultLine day = interestLine(d, d, rateInForce(table, d));
        day.amount = in.initialAmount + lines.back().amount;
        lines.push_back(day);
    }
    return lines;
}

// Only the capitalisations after the start date: one typed before it would capitalise
// nothing and print empty lines ahead of the initial amount.
std::vector<Date> capitalisationDates(const CalculationInput &in)
{
    std::vector<Date> dates;
    if (!in.anatocisme)
        return dates;
    for (Date d = firstCapitalisationDate(in); d < in.endDate; d = addYears(d, 1)) {
        const Date day = in.markerFlag ? d.plusDays(1) : d;
        if (day > in.startDate)
            dates.push_back(day);
    }
    return dates;
}

bool hasMajoration(const CalculationInput &in)
{
    return !in.majorationRate.isZero() && !in.majorationDate.isNull() && !in.l211;
}

// On the statement: a majoration from its end date on would raise no day of it.
bool majorationApplies(const CalculationInput &in) { return hasMajoration(in) && in.majorationDate < in.endDate; }

bool l211Applies(const CalculationInput &in) { return in.l211 && !in.l211Date.isNull(); }

Date l211Step(const CalculationInput &in, int months) { return addMonths(in.l211Date, months).plusDays(1); }

// The majoration lines: the majoration after a judgment, or the two L211-18 steps (half
// as much again after two months, double after four), each with its figure as rate.
std::vector<ResultLine> majorationLines(const CalculationInput &in)
{
    std::vector<ResultLine> lines;
    auto add = [&lines](Date date, const Decimal &rate) {
        ResultLine line = eventLine(KindMajoration, date);
        line.rate = rate;
        lines.push_back(line);
    };
    if (majorationApplies(in))
        add(in.majorationDate, in.majorationRate);
    if (l211Applies(in)) {
        if (l211Step(in, 4) < in.endDate)
            add(l211Step(in, 4), Decimal(100));
        if (l211Step(in, 2) < in.endDate)
            add(l211Step(in, 2), Decimal(50));
    }
    return lines;
}

// Once the stretches are cut at the majoration dates, the stretches from each date on
// run at the raised rate.
Decimal raisedRate(const CalculationInput &in, bool majoration, Decimal rate, Date day)
{
    if (majoration && day >= in.majorationDate)
        rate = rate + in.majorationRate;
    if (l211Applies(in) && day >= l211Step(in, 4))
        rate = rate * Decimal(2);
    else if (l211Applies(in) && day >= l211Step(in, 2))
        rate = rate * Decimal("1.5");
    return rate;
}

void raiseRates(std::vector<ResultLine> &interest, const CalculationInput &in)
{
    const bool majoration = majorationApplies(in);
    for (ResultLine &line : interest)
        line.rate = raisedRate(in, majoration, line.rate, line.start);
}

// The interest running after the end date, on the last stretch (before the stretches
// without interest are dropped: a nil capital there means none runs). A majoration or an
// L211-18 step on the end date itself raised no day of the statement: it counts from the
// day after.
std::optional<DailyInterestAfter> runningInterest(const ResultStore &store, const CalculationInput &in,
                                                  const RateTable &table)
{
    const auto last = std::find_if(store.lines.rbegin(), store.lines.rend(), [](const ResultLine &line) {
        return line.kind == KindInterest || line.kind == KindDropped;
    });
    if (last == store.lines.rend() || last->kind != KindInterest)
        return std::nullopt;
    const Date dayAfter = in.endDate.plusDays(1);
    std::vector<Date> changes;
    for (const RatePeriod &row : table.rows)
        if (!row.start.isNull())
            changes.push_back(row.start);
    if (hasMajoration(in))
        changes.push_back(std::max(in.majorationDate, dayAfter));
    if (l211Applies(in))
        for (const int months : {2, 4})
            changes.push_back(std::max(l211Step(in, months), dayAfter));
    auto rateOn = [&](Date day) { return raisedRate(in, hasMajoration(in), rateInForce(table, day), day); };
    return dailyInterestAfter(in.endDate, last->amount, last->rate, in.currency, rateOn, changes);
}

// A payment made before the start date reduces what is owed from the start: it is listed
// there, after the initial amount, with its own date in its label. Listed on its own date
// it came before the initial amount, which set the capital back, and counted for nothing.
std::vector<ResultLine> paymentLines(const CalculationInput &in)
{
    std::vector<ResultLine> lines;
    for (const PaymentLine &p : in.payments) {
        if (p.date.isNull())
            continue;
        const bool early = p.date < in.startDate;
        ResultLine line = eventLine(KindPayment, early ? in.startDate : p.date);
        line.amount = p.amount;
        line.label = p.label.startsWith(QLatin1Char('+')) ? p.label.mid(1) : p.label;
        if (early)
            line.label = earlyPaymentLabel(line.label, p.amount, p.date);
        lines.push_back(line);
    }
    return lines;
}

// A supplement whose label begins with "+" runs in the capital like any other, and its
// amount is taken back out of the balance by a deduction at the end date.
std::vector<ResultLine> deductionLines(const CalculationInput &in)
{
    std::vector<ResultLine> lines;
    for (const PaymentLine &p : in.payments) {
        if (p.date.isNull() || !p.label.startsWith(QLatin1Char('+')))
            continue;
        ResultLine line = eventLine(KindDeduction, in.endDate);
        line.amount = -p.amount;
        line.label = QStringLiteral("Déduction ") + p.label.mid(1);
        lines.push_back(line);
    }
    return lines;
}

std::vector<Date> datesOf(const std::vector<ResultLine> &lines)
{
    std::vector<Date> dates;
    dates.reserve(lines.size());
    for (const ResultLine &line : lines)
        dates.push_back(line.start);
    return dates;
}

void append(std::vector<ResultLine> &to, const std::vector<ResultLine> &lines)
{
    to.insert(to.end(), lines.begin(), lines.end());
}

void sortLines(std::vector<ResultLine> &lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const ResultLine &a, const ResultLine &b) {
        return a.start != b.start ? a.start < b.start : a.kind < b.kind;
    });
}

} // namespace

Date firstCapitalisationDate(const CalculationInput &in)
{
    if (!in.capitalisationDate.isNull())
        return in.capitalisationDate;
    const Date base = in.anatocismeRule != 0 ? in.applicationOrStartDate : in.startDate;
    if (in.capitaliserRule != 0)
        return addYears(base, 1);
    return Date::fromYmd(base.year(), 12, 31);
}

ResultStore runInterestEngine(const CalculationInput &in, RateTable table)
{
    adjustRates(table, in.ratePlus, in.rateTimes);

    ResultLine initial = eventLine(KindInitialAmount, in.startDate);
    initial.amount = in.initialAmount;
    std::vector<ResultLine> events{initial};

    // The day-by-day variant has one line per day and leaves the payments out.
    std::vector<ResultLine> interest;
    if (in.markerFlag) {
        interest = dailyLines(in, table);
    } else {
        interest = rateStretches(in, table);
        const std::vector<ResultLine> payments = paymentLines(in);
        cutAtPayments(interest, datesOf(payments), table);
        append(events, payments);
    }

    const std::vector<Date> capitalisations = capitalisationDates(in);
    for (const Date d : capitalisations)
        events.push_back(eventLine(KindCapitalisation, d));
    cutAtCapitalisations(interest, capitalisations, table);

    const std::vector<ResultLine> majorations = majorationLines(in);
    cutAtMajorationSteps(interest, datesOf(majorations));
    append(events, majorations);
    raiseRates(interest, in);

    ResultStore store;
    store.lines = std::move(events);
    append(store.lines, interest);
    sortLines(store.lines);

    // The old one-day adjustment of the last line (a day taken off here, given back by the
    // amount pass when that line is an interest line) nets out on every interest line, so
    // it is not done: done literally it printed -1 days on a payment dated on the end date
    // and cost the last stretch a day whenever deductions followed it.
    append(store.lines, deductionLines(in));

    runAmountPass(store, in);
    store.dailyInterestAfter = runningInterest(store, in, table);

    while (!store.lines.empty() && store.lines.back().kind == KindInterest
           && store.lines.back().amount.isZero())
        store.lines.pop_back();
    return store;
}

} // namespace moratix

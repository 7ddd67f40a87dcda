#include "interestcuts.h"

#include <algorithm>

namespace moratix {

namespace {

// How one cut at `date` splits the piece still to be cut (`tail`, which starts before
// `date`): returns false when the date does not cut it, else fills the finished first
// piece and moves the tail on.
using CutRule = bool (*)(ResultLine &tail, Date date, ResultLine &first, const RateTable *table);

// A payment dated on the line's last day cuts it too, leaving a one-day line at the new
// capital: left whole, the line charged that day on the capital already paid, so paying a
// day later cost two days and a case cut short at the payment's day gave another figure.
// Cuts the line the day before `date`, the tail starting on `date` itself.
bool cutBefore(ResultLine &tail, Date date, ResultLine &first)
{
    if (!(date <= tail.end))
        return false;
    first = tail;
    first.end = date.plusDays(-1);
    first.days = daysBetween(first.start, first.end) + 1;
    tail.start = date;
    tail.days = daysBetween(tail.start, tail.end) + 1;
    return true;
}

bool paymentCut(ResultLine &tail, Date date, ResultLine &first, const RateTable *table)
{
    if (!cutBefore(tail, date, first))
        return false;
    tail.rate = rateInForce(*table, date);
    return true;
}

bool majorationCut(ResultLine &tail, Date date, ResultLine &first, const RateTable *)
{
    return cutBefore(tail, date, first);
}

bool capitalisationCut(ResultLine &tail, Date date, ResultLine &first, const RateTable *table)
{
    if (!(date < tail.end))
        return false;
    first = tail;
    first.end = date;
    first.days = daysBetween(first.start, first.end) + 1;
    tail.start = date.plusDays(1);
    tail.days = daysBetween(tail.start, tail.end) + 1;
    tail.rate = rateInForce(*table, tail.start);
    return true;
}


// One sweep over the lines and the ascending dates. A date belongs to the last line that
// starts before it, as it would follow that line in the sorted statement; the cuts of a
// line are made one after the other on what remains of it.
void cutLines(std::vector<ResultLine> &interest, std::vector<Date> dates, CutRule rule,
              const RateTable *table)
{
    if (dates.empty() || interest.empty())
        return;
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());

    std::vector<ResultLine> out;
    out.reserve(interest.size() + dates.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < interest.size(); ++i) {
        ResultLine tail = interest[i];
        const bool last = i + 1 == interest.size();
        // Dates on or before this line's start belong to an earlier line (or to none).
        while (next < dates.size() && dates[next] <= interest[i].start)
            ++next;
        while (next < dates.size() && (last || dates[next] <= interest[i + 1].start)) {
            const Date date = dates[next++];
            ResultLine first;
            if (tail.start < date && rule(tail, date, first, table))
                out.push_back(first);
        }
        out.push_back(tail);
    }
    interest.swap(out);
}

} // namespace

void cutAtPayments(std::vector<ResultLine> &interest, std::vector<Date> dates, const RateTable &table)
{
    cutLines(interest, std::move(dates), paymentCut, &table);
}

void cutAtCapitalisations(std::vector<ResultLine> &interest, std::vector<Date> dates,
                          const RateTable &table)
{
    cutLines(interest, std::move(dates), capitalisationCut, &table);
}

void cutAtMajorationSteps(std::vector<ResultLine> &interest, std::vector<Date> dates)
{
    cutLines(interest, std::move(dates), majorationCut, nullptr);
}

} // namespace moratix

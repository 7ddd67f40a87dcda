/*
 * Holds payment lines at a fixed count set by the constructor. Insertion, removal and monthly
 * repeats keep that count by dropping or appending empty lines at the end. repeatMonthly finishes
 * by calling sortByDate, which reorders only the dated lines that have an amount.
 */
#include "paymentlist.h"

#include <algorithm>

namespace moratix {

namespace {

bool isEmptyLine(const PaymentLine &p)
{
    // A line is empty only when all three fields are blank.
    return p.date.isNull() && p.amount.isZero() && p.label.isEmpty();
}

bool sameLine(const PaymentLine &a, const PaymentLine &b)
{
    return a.date == b.date && a.amount == b.amount && a.label == b.label;
}

} // namespace

PaymentList::PaymentList(std::vector<PaymentLine> lines, std::size_t capacity)
    : lines_(std::move(lines))
{
    // Cuts off extra lines or pads with empty ones to reach capacity.
    lines_.resize(capacity);
}

PaymentList::Insertion PaymentList::insertBelow(int row)
{
    // The last row has no row below it to insert into.
    if (row < 0 || row >= size() - 1)
        return Insertion::NoLineBelow;
    // The last line is dropped to make room, so it must hold nothing.
    if (!isEmptyLine(lines_.back()))
        return Insertion::LastLineFilled;
    lines_.insert(lines_.begin() + row + 1, PaymentLine{});
    lines_.pop_back();
    return Insertion::Inserted;
}

bool PaymentList::remove(int row)
{
    if (row < 0 || row >= size())
        return false;
    lines_.erase(lines_.begin() + row);
    // Refills the end so the count stays at capacity.
    lines_.push_back(PaymentLine{});
    return true;
}

bool PaymentList::canRepeat(int row) const
{
    return row >= 0 && row < size() && !at(row).date.isNull() && !at(row).amount.isZero();
}

int PaymentList::repeatMonthly(int row, int months)
{
    if (!canRepeat(row) || months < 1)
        return 0;
    // Pushing filled lines past the last row would lose them.
    int lastUsed = row;
    for (int i = size() - 1; i > row; --i)
        if (!isEmptyLine(at(i))) {
            lastUsed = i;
            break;
        }
    // Copies fit only into the rows after the last filled one. For example, with 12 rows, row 2
    // and the last filled line at 5, asking for 10 months gives min(10, 11 - 5) = 6.
    const int copies = std::min(months, size() - 1 - lastUsed);
    if (copies == 0)
        return 0;

    const PaymentLine source = at(row);
    std::vector<PaymentLine> added;
    Date date = source.date;
    for (int k = 0; k < copies; ++k) {
        date = addMonths(date, 1);
        added.push_back(PaymentLine{date, source.amount, source.label});
    }
    const std::size_t capacity = lines_.size();
    lines_.insert(lines_.begin() + row + 1, added.begin(), added.end());
    // Only empty lines are pushed past capacity, because of the bound on copies.
    lines_.resize(capacity);
    sortByDate();
    return copies;
}

// Every dated line with an amount takes part, in a stable order: lines of the same day stay
// in the order they were typed, and empty or undated lines keep their rows.
bool PaymentList::sortByDate()
{
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (!lines_[i].amount.isZero() && !lines_[i].date.isNull())
            places.push_back(i);
    std::vector<PaymentLine> sorted;
    sorted.reserve(places.size());
    for (std::size_t i : places)
        sorted.push_back(lines_[i]);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PaymentLine &a, const PaymentLine &b) { return a.date < b.date; });
    bool moved = false;
    for (std::size_t k = 0; k < places.size(); ++k) {
        PaymentLine &target = lines_[places[k]];
        // The result tells whether any line changed place.
        moved = moved || !sameLine(target, sorted[k]);
        target = sorted[k];
    }
    return moved;
}

} // namespace moratix

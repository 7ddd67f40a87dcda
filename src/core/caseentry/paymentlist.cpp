#include "paymentlist.h"

#include "core/common/sortinplace.h"

#include <algorithm>

namespace moratix {

namespace {

bool isEmptyLine(const PaymentLine &p)
{
    return p.date.isNull() && p.amount.isZero() && p.label.isEmpty();
}

} // namespace

PaymentList::PaymentList(std::vector<PaymentLine> lines, std::size_t capacity)
    : lines_(std::move(lines))
{
    lines_.resize(capacity);
}

bool PaymentList::isEmptyAt(int row) const
{
    return isEmptyLine(at(row));
}

PaymentList::Insertion PaymentList::insertBelow(int row)
{
    if (row < 0 || row >= size() - 1)
        return Insertion::NoLineBelow;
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
    const int copies = std::min(months, roomAt(row + 1));
    if (copies == 0)
        return 0;

    const PaymentLine source = at(row);
    std::vector<PaymentLine> added;
    // Each copy counts its months from the first date, so that a rent due on the 31st comes
    // back to the 31st after February instead of staying on the 28th.
    for (int k = 1; k <= copies; ++k)
        added.push_back(PaymentLine{addMonths(source.date, k), source.amount, source.label});
    insertAt(row + 1, added);
    sortByDate();
    return copies;
}

int PaymentList::roomAt(int row) const
{
    if (row < 0 || row >= size())
        return 0;
    int lastUsed = row - 1;
    for (int i = size() - 1; i >= row; --i)
        if (!isEmptyLine(at(i))) {
            lastUsed = i;
            break;
        }
    return size() - 1 - lastUsed;
}

bool PaymentList::insertAt(int row, const std::vector<PaymentLine> &added)
{
    if (added.empty() || static_cast<int>(added.size()) > roomAt(row))
        return false;
    const std::size_t capacity = lines_.size();
    lines_.insert(lines_.begin() + row, added.begin(), added.end());
    lines_.resize(capacity);
    return true;
}

bool PaymentList::insertAndSort(int row, const std::vector<PaymentLine> &added)
{
    if (!insertAt(row, added))
        return false;
    sortByDate();
    return true;
}

// Every dated line with an amount is sorted, in a stable order: lines of the same day stay
// in the order they were typed, and empty or undated lines keep their rows.
bool PaymentList::sortByDate()
{
    return stableSortInPlace(
        lines_, [](const PaymentLine &p) { return !p.amount.isZero() && !p.date.isNull(); },
        [](const PaymentLine &p) { return p.date; });
}

} // namespace moratix

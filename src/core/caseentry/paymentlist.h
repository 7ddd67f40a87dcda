#pragma once

#include "core/calc/calculationinput.h"

#include <cstddef>
#include <vector>

namespace moratix {

// The lines of the payments grid as the user arranges them: always as many lines as the
// grid has rows, empty ones included, so that a line keeps the row it was typed in until
// an operation moves it.
class PaymentList {
public:
    enum class Insertion { Inserted, NoLineBelow, LastLineFilled };

    // Cut or padded with empty lines to `capacity`.
    explicit PaymentList(std::vector<PaymentLine> lines = {}, std::size_t capacity = kMaxPayments);

    const std::vector<PaymentLine> &lines() const { return lines_; }
    int size() const { return static_cast<int>(lines_.size()); }
    const PaymentLine &at(int row) const { return lines_[static_cast<std::size_t>(row)]; }
    PaymentLine &at(int row) { return lines_[static_cast<std::size_t>(row)]; }

    // No date, no amount, no label.
    bool isEmptyAt(int row) const;
    // An empty line below `row`; the last line falls off, so a filled one refuses it.
    Insertion insertBelow(int row);
    // The lines below move up and an empty line comes in at the end.
    bool remove(int row);
    // Only a dated line with an amount has a month to repeat.
    bool canRepeat(int row) const;
    // Copies of the line one month apart, sorted among the others. They only take the free
    // lines at the end: the returned count falls short of `months` when those run out.
    int repeatMonthly(int row, int months);
    // How many lines can come in at `row` without pushing a filled line off the end.
    int roomAt(int row) const;
    // The lines come in at `row`, those from it on moving down; refused beyond roomAt(row).
    bool insertAt(int row, const std::vector<PaymentLine> &added);
    // As insertAt, then sorted among the others as a typed line is once complete: how pasted
    // and imported lines come in.
    bool insertAndSort(int row, const std::vector<PaymentLine> &added);
    // The row after the last filled line: where lines added to the end of the case go.
    int rowAfterLastFilled() const { return size() - roomAt(0); }
    // True when a line changed place.
    bool sortByDate();

private:
    std::vector<PaymentLine> lines_;
};

} // namespace moratix

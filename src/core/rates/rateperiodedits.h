#pragma once

#include "core/calc/ratetable.h"

#include <QString>

#include <optional>

namespace moratix {

// What the rate grid's typing does to the periods of the working table, one grid row a
// period: a row typed past the table's end becomes a new period, a refused date empties its
// period's start, a refused rate leaves the period's rate as it was, and once the table is
// sorted the period being typed is found again.
class RatePeriodEdits {
public:
    explicit RatePeriodEdits(RateTable &table) : table_(table) {}

    // The period of a row, the table grown to reach it.
    RatePeriod &periodAt(int row);
    // Takes the text typed in a row's date cell; returns what the cell shows then.
    QString takeDate(int row, const QString &text);
    // Takes the text typed in a row's rate cell; returns what the cell shows then, or nothing
    // when the rate is refused and the cell keeps its text.
    std::optional<QString> takeRate(int row, const QString &text);

    // The last row with a date, -1 when none has one.
    int lastDatedRow() const;
    // The row holding the same period nearest to `near`, -1 when none holds it.
    int rowNearestTo(const RatePeriod &period, int near) const;

    // A rate as its cell shows it.
    static QString rateText(const Decimal &rate);

private:
    RateTable &table_;
};

} // namespace moratix

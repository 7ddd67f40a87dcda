#pragma once

#include "core/common/date.h"
#include "core/common/decimal.h"

#include <QStringList>
#include <vector>

namespace moratix {

// One row of a rate table: the annual rate in percent in force from `start` until the day
// before the next row's start. A row with the null date is empty.
struct RatePeriod {
    Date start;
    Decimal rate;
};

// Rows in file order, which is ascending start date; the table never sorts itself (the
// working table is sorted on reading: loadSortedWorkingRateTable). An
// empty row ends the table for the lookup, so used rows are expected first and without
// gaps. Every row of a file is kept: the shipped tables already hold more than 60.
struct RateTable {
    std::vector<RatePeriod> rows;
};

// A row limit that only a hostile file reaches; real tables hold about two rows a year.
constexpr int kMaxRateRows = 10000;

// The rate in force on `date`: the rate of the last row starting on or before it. Before
// the first row, the first row's rate; after the last used row, the last row's rate.
// An empty table gives 0.
Decimal rateInForce(const RateTable &table, Date date);

// The rows the lookup uses: those before the first empty row.
std::size_t usedRowCount(const RateTable &table);

// Reads rate file lines: "dd/mm/yyyy;rate", the rate with "," or "." as decimal point.
// Empty lines take no row; any other line takes one, so a line without ";" leaves an empty
// row, and a row whose date cannot be read keeps the null date but still gets its rate.
// A rate that cannot be read, or is out of range, is 0.
RateTable parseRateTable(const QStringList &lines);

// The file lines of a table: non-empty rows only, "dd/mm/yyyy;4,22".
QStringList rateTableLines(const RateTable &table);

// Of a run of consecutive rows with the same date and rate, keeps the last.
void removeRepeatedRows(RateTable &table);

// Adds `plus` to every rate, then multiplies every rate by `times` when it is above 0:
// the "Ajouter" and "Multiplier par" changes of one calculation.
void adjustRates(RateTable &table, const Decimal &plus, const Decimal &times);

} // namespace moratix

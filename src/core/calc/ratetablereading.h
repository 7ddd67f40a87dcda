#pragma once

#include "ratecheckrecord.h"
#include "ratetable.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace moratix {

// A line of a rate file that gives no period, and why, in French: "taux illisible « abc »".
// `line` counts from 1, as an editor shows it.
struct RefusedRateRow {
    int line = 0;
    QString reason;
};

// What a rate file gives a calculation: its readable periods, in file order, and the lines
// that could not be read. Blank lines are neither.
struct RateTableReading {
    RateTable table;
    std::vector<RefusedRateRow> refusedRows;
    // The record of rate checks of the folder the file was read from, which tells how fresh
    // the maker's tables there are (empty for a table given as lines).
    RateCheckRecord checks;

    // A table to compute on: at least one period and no line left unread. Computing on
    // what remains of a damaged table would put a silent 0 % or the wrong rate on the
    // days of the lines lost.
    bool isUsable() const { return refusedRows.empty() && !table.rows.empty(); }
};

// Reads rate file lines strictly: each non-blank line is "dd/mm/yyyy;rate", the rate a
// whole number in French or dotted form (a "%" after it allowed). A line on a date already
// given refuses the later one unless it repeats the same rate; past kMaxRateRows periods
// the reading stops with a refused line.
RateTableReading readRateTable(const QStringList &lines);

// Why the table named `tableName` (no name: the one on screen) cannot be used, naming the
// first refused lines; empty when it can.
QString rateTableRefusal(const RateTableReading &reading, const QString &tableName);

} // namespace moratix

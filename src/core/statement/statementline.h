#pragma once

#include "permedium.h"
#include "resultrows.h"

#include <QString>
#include <array>
#include <variant>
#include <vector>

namespace moratix {

// The statement table's columns, in their order on every output.
enum StatementColumn {
    ColumnStart,
    ColumnEnd,
    ColumnLabel,
    ColumnDays,
    ColumnAmount,
    ColumnRate,
    ColumnInterest,
    ColumnCumul,
    StatementColumnCount
};

// What a cell holds for an output that keeps values rather than text (the workbook): a
// label, an amount or a rate, a day, a count of days.
using CellValue = std::variant<QString, Decimal, Date, int>;

// One cell of a statement line, decided once for every output.
struct LineCell {
    CellValue value;
    QString text;          // in French: "1 234,56", "4,25", "01/02/2024"
    PerMedium<bool> shown; // false: the output leaves the cell empty
    bool bold = false;     // the page's alone: the workbook's lines have always been plain

    QString textOn(Medium medium) const { return shown.on(medium) ? text : QString(); }
};

struct StatementLine {
    std::array<LineCell, StatementColumnCount> cells;
    bool shaded = false; // the page's alone, as its weights are
};

// The statement's lines, the amounts in the currency's precision.
std::vector<StatementLine> statementLines(const std::vector<DetailRow> &detail, int currency);

// The table's column headings, in the order of the columns.
std::array<Wording, StatementColumnCount> statementColumnHeadings();

} // namespace moratix

#pragma once

#include "ratetable.h"

#include "core/common/date.h"

#include <QStringList>

namespace moratix {

// How a table's rows are dated, which decides what can be known to be missing from it.
enum class RateTableDating {
    HalfYears,  // a row on every 1 January and 1 July: a half-year past the last row is missing
    Decisions,  // a row at each decision: nothing says whether a later one was taken
    SingleRate, // one rate agreed for the whole debt (an own table of a single row): nothing
                // can be missing after it
};

// What a statement must say about the rates it could not take from `table`: the stretch
// before the first row, where the first rate stands in; for half-yearly tables, the first
// half-year of the period past the last row, where the last rate stands in; for tables
// dated by decisions, when the period runs past the last row's day, that its rate is
// assumed unchanged since, so that the reader can judge whether a decision is missing.
// Empty when there is nothing to say, and for a table without any dated row.
QStringList rateNotes(const RateTable &table, RateTableDating dating, Date start, Date end);

} // namespace moratix

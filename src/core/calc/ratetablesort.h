#pragma once

#include "ratetable.h"

namespace moratix {

// Puts a rate table in the order the calculation needs, the same for the window's grid and
// for every calculation that reads a table file, so that a file whose rows are out of
// order gives one statement whichever program reads it.
//
// Rows without a date go last, in their order: before them the rate lookup would stop. The
// dated rows with a rate are ordered by start date in the places those rows hold, a stable
// sort keeping periods of the same day in the order they were written. A dated row of rate
// 0 keeps its place: that is how a period typed in the grid with an earlier date than the
// periods above it keeps the place the user gave it.
void sortRateTable(RateTable &table);

} // namespace moratix

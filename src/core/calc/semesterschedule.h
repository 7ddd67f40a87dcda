#pragma once

#include "core/common/date.h"

namespace moratix {

struct WorkingRateTables;

// Replaces the working table by one row per half-year from 01/01/2009 up to the last
// 1 January or 1 July that is not after `today`, each with the rate in force on its first
// day in the full table, which is kept as the backup table.
void buildSemesterSchedule(WorkingRateTables &tables, Date today);

} // namespace moratix

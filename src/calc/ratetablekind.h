#pragma once

#include "ratenotes.h"

#include <QString>

namespace moratix {

// The name a statement gives the table of a case: the French variant, the Belgian legal
// rate, or the user's own table by its name (taken from `tableFile`, "Taux2Suisse.txt",
// else that file's base name).
QString rateTableTitle(int countryIndex, int rateChoice, const QString &tableFile);

// The French legal rate moves on 1 January and 1 July, and so does any table once the
// semester schedule has replaced it; every other table follows decisions.
RateTableDating rateTableDating(int countryIndex, int rateChoice, bool semesterSchedule);

} // namespace moratix

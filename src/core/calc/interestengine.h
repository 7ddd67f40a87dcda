#pragma once

#include "calculationinput.h"
#include "ratetable.h"
#include "resultline.h"

namespace moratix {

// Builds the interest statement of a case: the initial amount, one interest line per
// stretch at one rate (cut at rate changes, long year ends, payments, capitalisations and
// majoration steps), the payments, capitalisations, majoration steps and deductions, then
// runs the amount pass. `table` is the working rate table as loaded; the "Ajouter" and
// "Multiplier par" changes are applied to this copy.
ResultStore runInterestEngine(const CalculationInput &input, RateTable table);

// The first capitalisation date: the date typed in the case, else by the two settings
// (31 December or the anniversary, of the start or of the application date).
Date firstCapitalisationDate(const CalculationInput &input);

} // namespace moratix

#pragma once

#include "calculationinput.h"
#include "resultline.h"

namespace moratix {

// Walks the sorted statement once, carrying the capital: applies payments and supplements
// (to the interest first when the case says so), capitalises at each capitalisation line,
// computes and rounds each stretch's interest, and sets the total interest and the balance.
void runAmountPass(ResultStore &store, const CalculationInput &input);

} // namespace moratix

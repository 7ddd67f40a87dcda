#pragma once

#include "decimal.h"

#include <QString>

namespace moratix {

// The display masks of the program, with a decimal comma and an ordinary blank between
// digit groups (the files' code page has no narrow no-break space):
//   "### ### ##0.00"  1 234 567,89   amounts in euro
//   "### ### ##0"     1 234 568      amounts in Pacific francs
//   "#0.00" / "0.00"  4,25           rates and percentages
// Rounding is half away from zero on the exact decimal: 0,125 gives 0,13 and 2,5 gives 3.
enum class NumberMask { Amount2, Amount0, Rate2 };

QString formatNumber(const Decimal &value, NumberMask mask);

// A rate as the statement shows it: every decimal it has, and at least two ("4,50",
// "6,705", "12,00").
QString formatRate(const Decimal &rate);

// A 16-bit integer as a formatted print writes it: a blank for the plus sign, the digits
// and one trailing blank (" 0 ", " 12 ", "-1 ").
QString printFormInteger(int value);

} // namespace moratix

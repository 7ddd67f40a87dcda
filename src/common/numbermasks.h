#pragma once

#include <QString>

namespace moratix {

// The display masks of the program, with a decimal comma and an ordinary blank between
// digit groups (the files' code page has no narrow no-break space):
//   "### ### ##0.00"  1 234 567,89   amounts in euro
//   "### ### ##0"     1 234 568      amounts in Pacific francs
//   "#0.00" / "0.00"  4,25           rates and percentages
// Rounding is half away from zero on the exact value of the double, as a formatted print
// rounds: 0,125 gives 0,13 and 2,5 gives 3.
enum class NumberMask { Amount2, Amount0, Rate2 };

QString formatNumber(double value, NumberMask mask);

// Plain fixed decimals with a point and no grouping ("0.00" read back by the engine).
QString formatFixed(double value, int decimals);

// The value rounded half away from zero to `decimals` places, read back as a double.
double roundHalfAway(double value, int decimals);

// The shortest text that reads back as the same single-precision number, with a decimal
// comma ("4,22", "0,5", "12"): how rates are written into rate and case files.
QString formatFloatFrench(float value);

// Up to 15 significant digits with a decimal comma and no grouping ("-1500,5"): how
// amounts are written into case files.
QString formatDoubleFrench(double value);

// The same, with 17 significant digits when 15 would not read back as the same number: how
// payment amounts are written into case files, which must reopen as they were saved.
QString formatDoubleFrenchExact(double value);

// A 16-bit integer as a formatted print writes it: a blank for the plus sign, the digits
// and one trailing blank (" 0 ", " 12 ", "-1 ").
QString printFormInteger(int value);

} // namespace moratix

#pragma once

#include "decimal.h"

#include <QString>

namespace moratix {

// The leading-number parse used for every number the user types or a file holds: blanks
// are skipped (before the number and between its digits, so "10 000.50" is 10000.5), an
// optional sign, digits with "." as the decimal point and an optional exponent; reading
// stops at the first character that cannot continue the number. No number gives 0; one
// beyond the double's range gives an infinity of its sign, one too close to 0 gives 0.
double leadingNumber(const QString &text);

// The same after every "," has been read as ".", as the French forms are typed.
double leadingNumberFrench(const QString &text);

// The leading number as an exact decimal: "4,26" read by the French form is 4.26 exactly.
// No number gives 0; one with more than 18 digits before its kept places is out of range.
Decimal leadingDecimal(const QString &text);
Decimal leadingDecimalFrench(const QString &text);

// True when the leading-number parse finds a number at all, telling "0" from "abc".
bool hasLeadingNumber(const QString &text);

// True when the whole text (blanks aside) is one number in French or dotted form: what a
// field accepts as a number before it reformats it.
bool isNumericText(const QString &text);

// The same, for a number the decimals hold: "1e999" is a number but no amount or rate.
bool isDecimalText(const QString &text);

} // namespace moratix

#pragma once

#include <QString>

namespace moratix {

struct CaseData;

// Two calendar months after the date, then one day more (31/12/2009 gives 01/03/2010): the
// majoration runs once the decision has been enforceable for two months. Empty when the
// text is not a date, or when no day is left before the year 10000.
QString majorationDateAfter(const QString &decisionText);

// A majoration rate that reads as anything but 0.
bool hasMajorationRate(const CaseData &c);

// The one rule for a case with a majoration rate but no majoration date, applied by the
// case file reader and by the window before it calculates, so that the statement shown is
// the one the saved case gives on reopening and the one moratix-calc gives: the date after
// the application date, else after the judgment date (none without either). True when the
// case was given a date.
bool fillDefaultMajorationDate(CaseData &c);

} // namespace moratix

#pragma once

#include <QString>

namespace moratix {

bool isLeapYear(int year);

// True for a text that reads as a real calendar date of the years 1980 to 2100, the range
// the case fields and grids accept.
bool isValidDate(const QString &text);

// What the user is told of a date text that is not one.
inline const QString kBadDateFormat = QStringLiteral("Le format de la date est incorrect.");

} // namespace moratix

#pragma once

#include "ratetable.h"

#include "core/common/date.h"

#include <QString>

namespace moratix {

// What "Ajouter" or "Multiplier par" says when its text is not a number; empty when it is
// one or is empty. `fieldName` is the field's label as the window shows it.
QString rateAdjustmentTextRefusal(const QString &text, const QString &fieldName);

// The refusal of a calculation whose rates, once adjusted by `plus` and `times`, go below
// zero on a day from `start` to `end`; empty when none does. A negative rate would give
// interest of 0,00 or less, which would pass for a result.
QString negativeAdjustedRateRefusal(const RateTable &table, const Decimal &plus, const Decimal &times, Date start,
                                    Date end);

inline const QString kRatePlusName = QStringLiteral("Ajouter");
inline const QString kRateTimesName = QStringLiteral("Multiplier par");

} // namespace moratix

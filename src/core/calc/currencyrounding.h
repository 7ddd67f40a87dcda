#pragma once

#include "currencyfacts.h"

#include "core/common/decimal.h"

namespace moratix {

// The interest of a stretch: the exact value of (rate / 100) x capital x (days / 365),
// kept only above 0.005 and then rounded half up to the cent; in Pacific francs the cents
// are then rounded half up to the unit (1 234,56 gives 1 235). Out of range when the
// product is beyond any real claim.
Decimal stretchInterest(const Decimal &rate, const Decimal &capital, int days, int currency);

// An amount brought to the currency's precision: cents for the euro, whole units for the
// Pacific franc, rounding half away from zero.
Decimal toCurrencyPrecision(const Decimal &amount, int currency);

} // namespace moratix

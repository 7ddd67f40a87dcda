#pragma once

namespace moratix {

enum Currency : int { CurrencyEuro = 0, CurrencyPacificFranc = 1 };

// The interest of a stretch: (rate / 100) x capital x (days / 365), kept only above 0.005
// and then rounded half up to the cent; finally brought to the currency's precision.
double stretchInterest(float rate, double capital, int days, int currency);

// An amount brought to the currency's precision: cents for the euro, whole units for the
// Pacific franc, rounding half away from zero.
double toCurrencyPrecision(double amount, int currency);

} // namespace moratix

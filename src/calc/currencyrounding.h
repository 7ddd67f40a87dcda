#pragma once

namespace moratix {

enum Currency : int { CurrencyEuro = 0, CurrencyPacificFranc = 1 };

// The interest of a stretch: (rate / 100) x capital x (days / 365), rounded as
// roundedInterest says.
double stretchInterest(float rate, double capital, int days, int currency);

// Interest is kept only above 0.005 and then rounded half up to the cent; in Pacific
// francs the cents are then rounded half up to the unit (1 234,56 gives 1 235).
double roundedInterest(double x, int currency);

// An amount brought to the currency's precision: cents for the euro, whole units for the
// Pacific franc, rounding half away from zero.
double toCurrencyPrecision(double amount, int currency);

} // namespace moratix

#include "currencyrounding.h"

#include "common/numbermasks.h"

#include <cmath>

namespace moratix {

double toCurrencyPrecision(double amount, int currency)
{
    return roundHalfAway(amount, currency == CurrencyPacificFranc ? 0 : 2);
}

double roundedInterest(double x, int currency)
{
    if (!(x > 0.005))
        return 0.0;
    const double cents = std::floor((x + 0.005) * 100.0);
    // A whole number of cents divided by 100 is already the double nearest to that
    // decimal, which is what printing it with two decimals and reading it back gives; the
    // unit rounding is likewise exact on whole cents. No text round trip is needed on
    // this path, which runs once per stretch.
    if (currency == CurrencyPacificFranc)
        return std::floor((cents + 50.0) / 100.0);
    return cents / 100.0;
}

double stretchInterest(float rate, double capital, int days, int currency)
{
    const double x = (static_cast<double>(rate) / 100.0) * capital * (static_cast<double>(days) / 365.0);
    return roundedInterest(x, currency);
}

} // namespace moratix

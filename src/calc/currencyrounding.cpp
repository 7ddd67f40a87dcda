#include "currencyrounding.h"

#include "common/numbermasks.h"

#include <cmath>

namespace moratix {

double toCurrencyPrecision(double amount, int currency)
{
    return roundHalfAway(amount, currency == CurrencyPacificFranc ? 0 : 2);
}

double stretchInterest(float rate, double capital, int days, int currency)
{
    double x = (static_cast<double>(rate) / 100.0) * capital * (static_cast<double>(days) / 365.0);
    if (x > 0.005)
        x = std::floor((x + 0.005) * 100.0) / 100.0;
    else
        x = 0.0;
    return toCurrencyPrecision(x, currency);
}

} // namespace moratix

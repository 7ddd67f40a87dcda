#include "currencyrounding.h"

#include <limits>

namespace moratix {

namespace {

using Wide = __int128;

} // namespace

Decimal toCurrencyPrecision(const Decimal &amount, int currency)
{
    return amount.roundedHalfAway(currencyFacts(currency).places);
}

Decimal stretchInterest(const Decimal &rate, const Decimal &capital, int days, int currency)
{
    if (!rate.isValid() || !capital.isValid())
        return Decimal::outOfRange();
    // rate x capital x days / 36500 in cents is rate x capital x days / 365 with the
    // places of both: numerator / denominator, both whole numbers.
    Wide numerator = 0;
    if (__builtin_mul_overflow(static_cast<Wide>(rate.mantissa()), static_cast<Wide>(capital.mantissa()), &numerator)
        || __builtin_mul_overflow(numerator, static_cast<Wide>(days), &numerator))
        return Decimal::outOfRange();
    const Wide denominator = 365 * powerOfTen128(rate.places() + capital.places());
    if (numerator <= 0)
        return Decimal();
    const Wide whole = numerator / denominator;
    const Wide rest = numerator % denominator;
    // Kept only above half a cent.
    if (whole == 0 && 2 * rest <= denominator)
        return Decimal();
    const Wide cents = whole + (2 * rest >= denominator ? 1 : 0);
    const int places = currencyFacts(currency).places;
    const Wide kept = places == 0 ? (cents + 50) / 100 : cents;
    if (kept > static_cast<Wide>(std::numeric_limits<std::int64_t>::max()))
        return Decimal::outOfRange();
    return Decimal::fromScaled(static_cast<std::int64_t>(kept), places);
}

} // namespace moratix

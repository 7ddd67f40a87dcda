#pragma once

#include "currencyfacts.h"

namespace moratix {

// The mask an amount of the currency is shown with: the precision its amounts are kept to.
inline NumberMask amountMask(int currency)
{
    return currencyFacts(currency).amountMask;
}

} // namespace moratix

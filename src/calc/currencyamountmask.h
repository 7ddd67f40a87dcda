#pragma once

#include "currencyrounding.h"

#include "common/numbermasks.h"

namespace moratix {

// The mask an amount of the currency is shown with: the precision its amounts are kept to.
inline NumberMask amountMask(int currency)
{
    return currency == CurrencyPacificFranc ? NumberMask::Amount0 : NumberMask::Amount2;
}

} // namespace moratix

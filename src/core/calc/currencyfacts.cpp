/*
 * Maps the currency setting to one of two fact sets, built once on first call: the Pacific franc's
 * for CurrencyPacificFranc, the euro's for any other value.
 */
#include "currencyfacts.h"

namespace moratix {

const CurrencyFacts &currencyFacts(int currency)
{
    static const CurrencyFacts euro{2, NumberMask::Amount2, QStringLiteral(" €"), QStringLiteral(" €"),
                                    {QStringLiteral("€"), QStringLiteral("EUR")}};
    static const CurrencyFacts pacificFranc{0, NumberMask::Amount0, QStringLiteral(" F CFP"), QStringLiteral(" XPF"),
                                            {QStringLiteral("F CFP"), QStringLiteral("XPF")}};
    return currency == CurrencyPacificFranc ? pacificFranc : euro;
}

} // namespace moratix

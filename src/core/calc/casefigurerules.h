#pragma once

#include "currencyfacts.h"

#include "core/common/amountentryrule.h"

namespace moratix {

// The case's figure fields, named as their labels name them.
inline const QString kInitialAmountName = QStringLiteral("Montant initial");
inline const QString kMajorationRateName = QStringLiteral("Taux de majoration");

// The initial amount as it is typed in a case of `currency`: one number, which may end
// with a name of the currency ("12 500 €", "150 000 XPF").
inline AmountEntryRule initialAmountRule(int currency)
{
    return AmountEntryRule::caseAmount(kInitialAmountName, currencyFacts(currency).typedNames);
}

inline AmountEntryRule majorationRateRule() { return AmountEntryRule::caseField(kMajorationRateName); }

} // namespace moratix

#pragma once

#include "core/common/numbermasks.h"

#include <QString>
#include <QStringList>

namespace moratix {

// The setting "Monnaie": the currency every amount of a case is in.
enum Currency : int { CurrencyEuro = 0, CurrencyPacificFranc = 1 };

// Everything that differs between the two currencies, so that no reader decides it again.
struct CurrencyFacts {
    int places;             // 2 for the euro's cents, 0 for whole Pacific francs
    NumberMask amountMask;  // how an amount is shown: its places, grouped by thousands
    QString pageSuffix;     // after an amount on the printed statement
    QString workbookSuffix; // after the initial amount in the workbook, which has always
                            // named the Pacific franc by its code
    QStringList typedNames; // what may end an amount as it is typed, in any case
};

// Any value but the Pacific franc's is the euro, as the setting has always been read.
const CurrencyFacts &currencyFacts(int currency);

} // namespace moratix

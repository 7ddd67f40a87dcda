#pragma once

#include "core/common/date.h"
#include "core/common/decimal.h"

#include <QString>
#include <vector>

namespace moratix {

// A line of the payments grid: a payment when the amount is negative, a supplement when
// positive; a null date or a zero amount is an empty line.
struct PaymentLine {
    Date date;
    Decimal amount;
    QString label;
};

// The payments grid holds this many lines.
constexpr int kMaxPayments = 950;

// What the interest engine computes from: the case's amounts, dates and options as the
// calculation run took them from the window, and the settings that shape the result.
struct CalculationInput {
    Decimal initialAmount;
    Decimal majorationRate;           // points added to the rate from the majoration date
    Date startDate;
    Date endDate;
    Date judgmentOrStartDate;
    Date applicationOrStartDate;
    Date majorationDate;             // null when not set
    Date capitalisationDate;         // the date typed in the capitalisation field, or null
    Date l211Date;                   // null unless the L211-18 option is used
    bool markerFlag = false;         // the day-by-day variant ("§" in the firm's fax field)
    bool anatocisme = false;         // capitalise the interest
    bool affectation = false;        // payments go to the interest first
    bool l211 = false;               // the L211-18 scheme instead of the majoration
    Decimal ratePlus;                // "Ajouter": added to every rate
    Decimal rateTimes;               // "Multiplier par": applied when above 0
    int anatocismeRule = 0;          // setting Anatocisme: 0 from the start, 1 from the application date
    int capitaliserRule = 0;         // setting Capitaliser: 0 every 31/12, 1 every anniversary
    int currency = 0;                // setting Monnaie: 0 euro (cents), 1 Pacific franc (units)
    std::vector<PaymentLine> payments;
};

} // namespace moratix

#pragma once

#include "dailyinterestafter.h"

#include "core/common/date.h"
#include "core/common/decimal.h"

#include <QString>
#include <vector>

namespace moratix {

enum LineKind : int {
    KindDropped = 0,        // interest line whose capital went negative
    KindInitialAmount = 1,
    KindMajoration = 2,     // start of a majoration; rate holds its points (or percent for L211-18)
    KindCapitalisation = 3,
    KindPayment = 4,        // payment (amount < 0) or supplement (amount >= 0)
    KindInterest = 5,       // interest over a stretch of days
    KindDeduction = 6,      // a "+" supplement taken back out at the end date
};

struct ResultLine {
    Date start;              // first day of the stretch, or the date of the event
    Date end;                // last day of the stretch (interest lines only)
    QString label;
    int kind = KindDropped;
    int days = 0;            // days of the stretch, both ends counted
    Decimal amount;          // initial amount, signed payment, or the capital a stretch runs on
    Decimal rate;            // annual rate in percent
    Decimal interest;
    Decimal cumulativeInterest; // unpaid interest accumulated up to this line
};

struct ResultStore {
    std::vector<ResultLine> lines;
    Decimal totalInterest;
    Decimal balance;
    std::optional<DailyInterestAfter> dailyInterestAfter; // none when no capital runs on
};

} // namespace moratix

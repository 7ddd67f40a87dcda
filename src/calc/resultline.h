#pragma once

#include "common/date.h"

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
    double amount = 0.0;     // initial amount, signed payment, or the capital a stretch runs on
    float rate = 0.0f;       // annual rate in percent
    double interest = 0.0;
    double cumulativeInterest = 0.0; // unpaid interest accumulated up to this line
};

struct ResultStore {
    std::vector<ResultLine> lines;
    double totalInterest = 0.0;
    double balance = 0.0;
};

} // namespace moratix

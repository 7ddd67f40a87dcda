#include "amountpass.h"

#include "currencyrounding.h"

namespace moratix {

void runAmountPass(ResultStore &store, const CalculationInput &in)
{
    Decimal capital;
    Decimal unpaid;
    Decimal netPaid;
    Decimal total;
    std::vector<ResultLine> &lines = store.lines;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        ResultLine &line = lines[i];
        switch (line.kind) {
        case KindInitialAmount:
            capital = line.amount;
            break;
        case KindCapitalisation:
            if (in.markerFlag) {
                capital = unpaid + capital - netPaid;
                for (std::size_t j = i + 1; j < lines.size(); ++j)
                    if (lines[j].kind == KindInterest)
                        lines[j].amount += unpaid;
            } else {
                capital = in.initialAmount + total - netPaid;
            }
            line.amount = capital;
            unpaid = Decimal();
            break;
        case KindPayment:
            if (line.amount >= 0) {
                capital += line.amount;
            } else if (!in.affectation) {
                capital += line.amount;
            } else if (unpaid + line.amount < 0) {
                capital = unpaid + capital + line.amount;
                unpaid = Decimal();
            } else {
                unpaid += line.amount;
            }
            netPaid -= line.amount;
            // A supplement leaves the unpaid interest as it was: the row carries it on, so
            // the column never drops to 0 where nothing was paid.
            line.cumulativeInterest = unpaid;
            break;
        case KindInterest:
            if (in.markerFlag)
                capital = line.amount;
            else
                line.amount = capital;
            if (capital < 0) {
                line.kind = KindDropped;
                line.days = 0;
                break;
            }
            line.interest = stretchInterest(line.rate, capital, line.days, in.currency);
            total += line.interest;
            unpaid += line.interest;
            line.cumulativeInterest = unpaid;
            break;
        default:
            break;
        }
    }

    // What is owed once every line has run: the unpaid interest and the capital as they
    // stand, less what the deductions take back. Adding again the payments that follow the
    // last stretch, as an older formula did, counted them twice when payments go to the
    // interest first.
    Decimal balance = unpaid + capital;
    for (const ResultLine &line : lines)
        if (line.kind == KindDeduction)
            balance += line.amount;
    store.totalInterest = total;
    store.balance = toCurrencyPrecision(balance, in.currency);
}

} // namespace moratix

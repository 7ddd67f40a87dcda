/*
 * Copies a case with its end date moved to a given day, refusing a day before a readable start
 * date. On the case's own end date the copy stays as it is. Otherwise payment lines dated after
 * the day are dropped, and those with an amount are also listed in paymentsLeftOut.
 */
#include "caseuntil.h"

#include <algorithm>
#include <iterator>

namespace moratix {

CaseUntil caseUntil(const CaseData &caseData, Date until)
{
    CaseUntil out;
    out.data = caseData;
    // A start date that cannot be read is left for the run to refuse with its own message.
    const std::optional<Date> start = parseDate(caseData.startDate);
    if (start && until < *start) {
        out.refusal = QStringLiteral("La date de calcul demandée (%1) précède la date de début du calcul du dossier (%2).")
                          .arg(formatDate(until), formatDate(*start));
        return out;
    }
    if (parseDate(caseData.endDate) == until)
        return out;
    out.data.endDate = formatDate(until);
    std::vector<PaymentLine> &payments = out.data.payments;
    const auto after = [until](const PaymentLine &p) { return !p.date.isNull() && until < p.date; };
    std::copy_if(payments.begin(), payments.end(), std::back_inserter(out.paymentsLeftOut),
                 [&after](const PaymentLine &p) { return after(p) && !p.amount.isZero(); });
    // Runs after the copy_if, so the dropped lines are still there to be listed; undated lines are
    // kept.
    payments.erase(std::remove_if(payments.begin(), payments.end(), after), payments.end());
    return out;
}

} // namespace moratix

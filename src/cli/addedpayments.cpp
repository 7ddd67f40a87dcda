/*
 * Adds payments read from a file to a case, placed after its last filled line and bounded by its
 * start and end dates.
 */
#include "addedpayments.h"

#include "core/caseentry/paymentlist.h"
#include "core/caseentry/paymentsfile.h"
#include "core/common/date.h"

#include <QDir>

namespace moratix::cli {

QString addPaymentsFile(CaseData &caseData, const QString &path)
{
    const std::optional<Date> start = parseDate(caseData.startDate);
    const std::optional<Date> end = parseDate(caseData.endDate);
    // The window takes no payment before both dates are there, and so none from a file.
    if (!start || !end)
        return QStringLiteral("Les versements du fichier %1 ne peuvent pas être ajoutés : le dossier n'a pas de %2 "
                              "lisible.")
            .arg(QDir::toNativeSeparators(path),
                 !start ? QStringLiteral("date de début de calcul") : QStringLiteral("date d'échéance"));
    // The room left from that row limits what the file may bring. insertAndSort then places the
    // new lines among the others.
    PaymentList payments(caseData.payments);
    const int row = payments.rowAfterLastFilled();
    const PaymentsFileReading file = readPaymentsFile(path, payments.roomAt(row), PasteDateBounds{*start, *end});
    if (!file.accepted())
        return file.refusal();
    payments.insertAndSort(row, file.payments.lines);
    caseData.payments = payments.lines();
    // An empty string means the payments were added; every refusal returns before caseData is
    // changed.
    return QString();
}

} // namespace moratix::cli

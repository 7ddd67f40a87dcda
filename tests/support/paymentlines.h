#pragma once

#include "core/calc/calculationinput.h"
#include "support/testvalues.h"

#include <QMetaType>
#include <QStringList>
#include <initializer_list>
#include <vector>

Q_DECLARE_METATYPE(std::vector<moratix::PaymentLine>)

namespace moratix::test {

// A line as a test writes it; an empty date is a line without one.
inline PaymentLine payment(const QString &date, double amount, const QString &label = QString())
{
    return PaymentLine{date.isEmpty() ? Date{} : dmy(date), Decimal::fromDouble(amount), label};
}

inline std::vector<PaymentLine> lines(std::initializer_list<PaymentLine> init)
{
    return std::vector<PaymentLine>(init);
}

// "dd/mm/yyyy amount label" per line, "?" for a missing date; "-" for an empty line.
inline QStringList describe(const std::vector<PaymentLine> &payments, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const PaymentLine &p = payments[static_cast<std::size_t>(i)];
        if (p.date.isNull() && p.amount == 0 && p.label.isEmpty())
            out << QStringLiteral("-");
        else
            out << QStringLiteral("%1 %2 %3")
                       .arg(p.date.isNull() ? QStringLiteral("?") : formatDate(p.date))
                       .arg(QString::fromStdString(p.amount.toPlainString()))
                       .arg(p.label)
                       .trimmed();
    }
    return out;
}

} // namespace moratix::test

#pragma once

#include "calc/ratetable.h"
#include "common/date.h"

#include <QStringList>
#include <QtGlobal>
#include <cstring>

namespace moratix {

// How QCOMPARE prints a decimal that differs: its exact value.
inline char *toString(const Decimal &value) { return qstrdup(value.toPlainString().c_str()); }

} // namespace moratix

namespace moratix::test {

// A date written in a test; a typo there stops the test at once.
inline Date dmy(const QString &text)
{
    const std::optional<Date> d = parseDate(text);
    if (!d)
        qFatal("bad date in the test: %s", qPrintable(text));
    return *d;
}

// A figure written in a test as a number literal: the decimal it is written as.
inline Decimal dec(double written) { return Decimal::fromDouble(written); }

// "dd/mm/yyyy rate" per row, "- rate" for a row without a date.
inline QStringList describe(const RateTable &table)
{
    QStringList out;
    for (const RatePeriod &row : table.rows)
        out << (row.start.isNull() ? QStringLiteral("-") : formatDate(row.start)) + QLatin1Char(' ')
                + QString::fromStdString(row.rate.toPlainString());
    return out;
}

} // namespace moratix::test

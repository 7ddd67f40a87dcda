#pragma once

#include "calc/ratetable.h"
#include "common/date.h"

#include <QStringList>
#include <QtGlobal>

namespace moratix::test {

// A date written in a test; a typo there stops the test at once.
inline Date dmy(const QString &text)
{
    const std::optional<Date> d = parseDate(text);
    if (!d)
        qFatal("bad date in the test: %s", qPrintable(text));
    return *d;
}

// "dd/mm/yyyy rate" per row, "- rate" for a row without a date.
inline QStringList describe(const RateTable &table)
{
    QStringList out;
    for (const RatePeriod &row : table.rows)
        out << (row.start.isNull() ? QStringLiteral("-") : formatDate(row.start)) + QLatin1Char(' ')
                + QString::number(row.rate);
    return out;
}

} // namespace moratix::test

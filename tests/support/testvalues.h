#pragma once

#include "core/calc/ratetable.h"
#include "core/calc/ratetablekind.h"
#include "core/common/date.h"

#include <QStringList>
#include <QtGlobal>
#include <cstring>

namespace moratix {

// How QCOMPARE prints a decimal that differs: its exact value.
inline char *toString(const Decimal &value) { return qstrdup(value.toPlainString().c_str()); }

// A kind of rate table: the numbers a case file stores for it.
inline char *toString(const RateTableKind &kind)
{
    return qstrdup(qPrintable(QStringLiteral("country %1, choice %2").arg(kind.storedCountryIndex()).arg(kind.storedRateChoice())));
}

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

// The kind of table a case file stores as these numbers; numbers no kind has stop the test.
inline RateTableKind storedKind(int countryIndex, int rateChoice)
{
    const std::optional<RateTableKind> kind = RateTableKind::fromStored(countryIndex, rateChoice);
    if (!kind)
        qFatal("no rate table is stored as country %d, choice %d", countryIndex, rateChoice);
    return *kind;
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

#include "ratetable.h"

#include "core/common/numberparse.h"
#include "core/common/numbermasks.h"


namespace moratix {

Decimal rateInForce(const RateTable &table, Date date)
{
    const auto &rows = table.rows;
    if (rows.empty())
        return Decimal();
    std::size_t i = 0;
    while (i < rows.size() && !rows[i].start.isNull() && rows[i].start <= date)
        ++i;
    if (i == 0)
        return rows[0].rate;
    return rows[i - 1].rate;
}

std::size_t usedRowCount(const RateTable &table)
{
    std::size_t used = 0;
    while (used < table.rows.size() && !table.rows[used].start.isNull())
        ++used;
    return used;
}

RateTable parseRateTable(const QStringList &lines)
{
    RateTable table;
    for (const QString &raw : lines) {
        if (raw.isEmpty())
            continue;
        if (static_cast<int>(table.rows.size()) >= kMaxRateRows)
            break;
        RatePeriod row;
        QString line = raw;
        line.replace(QLatin1Char(','), QLatin1Char('.'));
        const qsizetype p = line.indexOf(QLatin1Char(';'));
        if (p >= 0) {
            if (const auto d = parseDate(line.left(p)))
                row.start = *d;
            // A rate of more digits than any decimal we keep cannot be one, and out of range
            // it would make every calculation fail and be saved as text nothing reads back:
            // it reads as 0, like any other unreadable rate.
            const Decimal rate = leadingDecimal(line.mid(p + 1));
            row.rate = rate.isValid() ? rate : Decimal();
        }
        table.rows.push_back(row);
    }
    return table;
}

QStringList rateTableLines(const RateTable &table)
{
    QStringList lines;
    for (const RatePeriod &row : table.rows)
        if (!row.start.isNull())
            lines << formatDate(row.start) + QLatin1Char(';') + row.rate.toFrench();
    return lines;
}

// The rows are removed rather than emptied, so that the table in memory stays usable for
// lookups after a save.
void removeRepeatedRows(RateTable &table)
{
    auto &rows = table.rows;
    std::vector<RatePeriod> kept;
    kept.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool sameAsNext = i + 1 < rows.size() && rows[i + 1].start == rows[i].start
            && rows[i + 1].rate == rows[i].rate;
        if (!sameAsNext)
            kept.push_back(rows[i]);
    }
    rows.swap(kept);
}

void adjustRates(RateTable &table, const Decimal &plus, const Decimal &times)
{
    for (RatePeriod &row : table.rows) {
        row.rate += plus;
        // A multiplier past what a decimal holds is no reason to leave the rates as they
        // are: the calculation must end out of range, and say so.
        if (times > 0 || !times.isValid())
            row.rate = row.rate * times;
    }
}

} // namespace moratix

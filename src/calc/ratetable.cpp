#include "ratetable.h"

#include "common/numberparse.h"
#include "common/numbermasks.h"

#include <cmath>

namespace moratix {

float RateInForce(const RateTable &table, Date date)
{
    const auto &rows = table.rows;
    if (rows.empty())
        return 0.0f;
    std::size_t i = 0;
    while (i < rows.size() && !rows[i].start.isNull() && rows[i].start <= date)
        ++i;
    if (i == 0)
        return rows[0].rate;
    return rows[i - 1].rate;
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
            // A rate past the single-precision range cannot be one, and as an infinity it
            // would turn every interest infinite and be saved as text nothing reads back:
            // it reads as 0, like any other unreadable rate.
            const float rate = static_cast<float>(leadingNumber(line.mid(p + 1)));
            row.rate = std::isfinite(rate) ? rate : 0.0f;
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
            lines << formatDate(row.start) + QLatin1Char(';') + formatFloatFrench(row.rate);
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

void adjustRates(RateTable &table, double plus, double times)
{
    for (RatePeriod &row : table.rows) {
        row.rate = static_cast<float>(static_cast<double>(row.rate) + plus);
        if (times > 0)
            row.rate = static_cast<float>(static_cast<double>(row.rate) * times);
    }
}

} // namespace moratix

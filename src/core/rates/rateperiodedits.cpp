/*
 * Turns text typed into the rate grid into edits of the working table's periods, one grid row per
 * period. periodAt grows the table so that any typed row exists. takeDate and takeRate check the
 * text against the rate cell's entry rules and return what the cell shows. lastDatedRow and
 * rowNearestTo let the grid find its rows again after the table changes.
 */
#include "rateperiodedits.h"

#include "core/common/amountentryrule.h"
#include "core/common/dateentryrule.h"
#include "core/common/numbermasks.h"

#include <cstdlib>

namespace moratix {

QString RatePeriodEdits::rateText(const Decimal &rate) { return QLatin1Char(' ') + formatRate(rate); }

RatePeriod &RatePeriodEdits::periodAt(int row)
{
    std::vector<RatePeriod> &rows = table_.rows;
    // Typing in row 5 of a 3-period table resizes it to 6, so rows 3 and 4 become default periods.
    if (static_cast<std::size_t>(row) >= rows.size())
        rows.resize(static_cast<std::size_t>(row) + 1);
    return rows[static_cast<std::size_t>(row)];
}

// A date that cannot be taken empties the cell, and nothing is said of it.
QString RatePeriodEdits::takeDate(int row, const QString &text)
{
    const DateEntry entry = DateEntryRule::rateCell().check(text);
    RatePeriod &period = periodAt(row);
    period.start = entry.date;
    return entry.verdict == DateEntry::Verdict::Accepted ? formatDate(period.start) : QString();
}

// Words read as 0 and show as 0,00.
std::optional<QString> RatePeriodEdits::takeRate(int row, const QString &text)
{
    const AmountEntry entry = AmountEntryRule::rateCell().check(text);
    RatePeriod &period = periodAt(row);
    switch (entry.verdict) {
    case AmountEntry::Verdict::Empty: period.rate = Decimal(); return QString();
    case AmountEntry::Verdict::Accepted: period.rate = entry.value; return rateText(period.rate);
    case AmountEntry::Verdict::Refused: break;
    }
    // A refused rate leaves period.rate untouched, and nullopt tells the grid to keep the typed
    // text.
    return std::nullopt;
}

int RatePeriodEdits::lastDatedRow() const
{
    const std::vector<RatePeriod> &rows = table_.rows;
    // The test happens before the decrement, so an empty table returns -1 without the unsigned
    // index wrapping.
    for (std::size_t i = rows.size(); i-- > 0;)
        if (!rows[i].start.isNull())
            return static_cast<int>(i);
    return -1;
}

int RatePeriodEdits::rowNearestTo(const RatePeriod &period, int near) const
{
    const std::vector<RatePeriod> &rows = table_.rows;
    int best = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].start != period.start || rows[i].rate != period.rate)
            continue;
        const int r = static_cast<int>(i);
        // Ties keep the earlier row: with matches at rows 2 and 6 and near 4, both are 2 away, so
        // row 2 stays.
        if (best < 0 || std::abs(r - near) < std::abs(best - near))
            best = r;
    }
    return best;
}

} // namespace moratix

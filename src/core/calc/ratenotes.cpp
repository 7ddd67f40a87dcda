#include "ratenotes.h"

#include "core/common/numbermasks.h"

namespace moratix {

namespace {

QString percent(const Decimal &rate) { return formatRate(rate) + QStringLiteral(" %"); }

// The 1 January or 1 July that begins the half-year of `day`.
Date halfYearStart(Date day)
{
    int y = 0, m = 0, d = 0;
    day.toYmd(y, m, d);
    return Date::fromYmd(y, m < 7 ? 1 : 7, 1);
}

// The first 1 January or 1 July after `day`.
Date nextHalfYearStart(Date day)
{
    int y = 0, m = 0, d = 0;
    day.toYmd(y, m, d);
    return m < 7 ? Date::fromYmd(y, 7, 1) : Date::fromYmd(y + 1, 1, 1);
}

QString beforeFirstRow(const RatePeriod &first, Date start, Date end)
{
    const Date dayBefore = first.start.plusDays(-1);
    return QStringLiteral("Aucun taux avant le %1 dans la table : le taux de %2 est appliqué du %3 au %4.")
        .arg(formatDate(first.start), percent(first.rate), formatDate(start),
             formatDate(end < dayBefore ? end : dayBefore));
}

// One sentence for the first missing half-year only: "à partir du" already says that the
// same rate goes on for every later one.
QString missingHalfYear(const RatePeriod &last, Date start, Date end)
{
    Date missing = nextHalfYearStart(last.start);
    if (end < missing)
        return QString();
    if (start > missing)
        missing = halfYearStart(start);
    int y = 0, m = 0, d = 0;
    missing.toYmd(y, m, d);
    const Date from = start > missing ? start : missing;
    return QStringLiteral("Le taux du %1 semestre %2 ne figure pas dans la table : le dernier taux connu (%3) "
                          "est appliqué à partir du %4.")
        .arg(m == 1 ? QStringLiteral("1er") : QStringLiteral("2e"), QString::number(y), percent(last.rate),
             formatDate(from));
}

// Said only when the period goes on after the last row's day: up to that day the table
// itself gives the rate.
QString assumedUnchanged(const RatePeriod &last, Date end)
{
    if (end <= last.start)
        return QString();
    return QStringLiteral("Dernier taux connu de la table : %1, taux supposé inchangé depuis le %2.")
        .arg(percent(last.rate), formatDate(last.start));
}

} // namespace

QStringList rateNotes(const RateTable &table, RateTableDating dating, Date start, Date end)
{
    // The lookup stops at the first empty row: the rows after it are never used.
    const std::size_t used = usedRowCount(table);
    QStringList notes;
    if (used == 0)
        return notes;
    const RatePeriod &first = table.rows.front();
    const RatePeriod &last = table.rows[used - 1];
    if (start < first.start)
        notes << beforeFirstRow(first, start, end);
    QString after;
    switch (dating) {
    case RateTableDating::HalfYears: after = missingHalfYear(last, start, end); break;
    case RateTableDating::Decisions: after = assumedUnchanged(last, end); break;
    case RateTableDating::SingleRate: break;
    }
    if (!after.isEmpty())
        notes << after;
    return notes;
}

} // namespace moratix

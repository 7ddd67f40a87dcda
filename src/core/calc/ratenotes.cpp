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

} // namespace

QStringList rateNotes(const RateTable &table, RateTableDating dating, Date start, Date end)
{
    // The lookup stops at the first empty row: the rows after it are never used.
    std::size_t used = 0;
    while (used < table.rows.size() && !table.rows[used].start.isNull())
        ++used;
    QStringList notes;
    if (used == 0)
        return notes;
    const RatePeriod &first = table.rows.front();
    const RatePeriod &last = table.rows[used - 1];
    if (start < first.start)
        notes << beforeFirstRow(first, start, end);
    if (dating == RateTableDating::Decisions) {
        notes << QStringLiteral("Table des taux à jour au %1").arg(formatDate(last.start));
    } else {
        const QString missing = missingHalfYear(last, start, end);
        if (!missing.isEmpty())
            notes << missing;
    }
    return notes;
}

} // namespace moratix

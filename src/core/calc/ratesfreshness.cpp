/*
 * Builds the freshness line that a statement prints for a rate table. The text before the bracket
 * gives either the day of the last successful check or the program version the rates came with.
 * The bracket names the newest row in the kind's wording. ratesFreshness takes both dates from the
 * record when the table's file name has an entry there. Otherwise it takes the start of the
 * table's last used row and leaves checkedOn null, and that null selects the version wording.
 */
#include "ratesfreshness.h"

#include "ratetablekind.h"
#include "ratetablereading.h"

#include "core/common/programversion.h"

namespace moratix {

namespace {

QString newestRowText(const NewestRowWording &wording, Date newestRow)
{
    int year = 0, month = 0, day = 0;
    newestRow.toYmd(year, month, day);
    const QString dated = QStringLiteral("taux du ") + formatDate(newestRow);
    QString when;
    switch (wording.naming) {
    case NewestRowNaming::Decision: when = QStringLiteral("dernière décision, ") + dated; break;
    // For example, 01/07/2026 gives "2e semestre 2026" and 15/03/2026 gives "taux du 15/03/2026".
    case NewestRowNaming::HalfYear:
        // An older table's yearly rows start on other days: they are named by their date.
        if (day == 1 && month == 1)
            when = QStringLiteral("1er semestre %1").arg(year);
        else if (day == 1 && month == 7)
            when = QStringLiteral("2e semestre %1").arg(year);
        else
            when = dated;
        break;
    case NewestRowNaming::Year:
        when = day == 1 && month == 1 ? QStringLiteral("taux %1").arg(year) : dated;
        break;
    // ratesFreshness returns before calling this for None, so this case is never reached from it.
    case NewestRowNaming::None: break;
    }
    return QString::fromUtf8(wording.source) + QStringLiteral(" : ") + when;
}

} // namespace

std::optional<RatesFreshness> ratesFreshness(const RateTableKind &kind, const RateTableReading &rates)
{
    const NewestRowWording &wording = kind.facts().newestRow;
    if (wording.naming == NewestRowNaming::None)
        return std::nullopt;
    RatesFreshness freshness;
    if (const std::optional<RateCheck> check = rates.checks.checkOf(kind.fileName())) {
        freshness.checkedOn = check->checkedOn;
        freshness.newestRow = check->newestRow;
    } else {
        const std::size_t used = usedRowCount(rates.table);
        // With no check recorded and no dated row there is no newest row to name, so no line is
        // given.
        if (used == 0)
            return std::nullopt;
        freshness.newestRow = rates.table.rows[used - 1].start;
    }
    const QString source = freshness.checkedOn.isNull()
        ? QStringLiteral("Taux fournis avec Moratix ") + programVersion()
        : QStringLiteral("Taux vérifiés le ") + formatDate(freshness.checkedOn);
    freshness.line = source + QStringLiteral(" (") + newestRowText(wording, freshness.newestRow) + QLatin1Char(')');
    return freshness;
}

} // namespace moratix

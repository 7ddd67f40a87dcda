/*
 * Reads rate file lines strictly into periods and refusals, then turns a failed reading into a
 * message for the user. readRateTable walks the lines once, numbering them from 1 even when they
 * are blank. It keeps a hash from day number to the first line and rate given for that day, so a
 * later line on the same day is dropped, or refused when its rate differs. rateTableRefusal only
 * reads that result and gives nothing for a usable table.
 */
#include "ratetablereading.h"

#include "core/common/numberparse.h"
#include "core/common/textexcerpt.h"

#include <QHash>

namespace moratix {

namespace {

QString quoted(const QString &text) { return QStringLiteral("« ") + textExcerpt(text) + QStringLiteral(" »"); }

// The rate part of a line, with the "%" some tables write after it taken off.
QString rateText(const QString &part)
{
    // Trimmed before the sign is taken off, so " 4,22%" gives "4,22".
    QString text = part.trimmed();
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    return text;
}

// How many refused lines a message names before it only counts the others: a binary file
// would otherwise give a dialog taller than the screen.
constexpr int kNamedRefusals = 5;

} // namespace

RateTableReading readRateTable(const QStringList &lines)
{
    RateTableReading reading;
    QHash<int, std::pair<int, Decimal>> seen; // day -> line and rate of its first row
    const auto refuse = [&reading](int line, const QString &reason) {
        reading.refusedRows.push_back(RefusedRateRow{line, reason});
    };
    for (int i = 0; i < lines.size(); ++i) {
        const int line = i + 1;
        const QString &text = lines[i];
        // Blank lines add neither a row nor a refusal but still count, so later line numbers match
        // the editor's.
        if (text.trimmed().isEmpty())
            continue;
        // Checked before the line is read: the line that would be period 10001 is refused and
        // nothing after it is read, which leaves the reading unusable.
        if (static_cast<int>(reading.table.rows.size()) >= kMaxRateRows) {
            refuse(line, QStringLiteral("au-delà des %1 lignes qu'une table peut compter").arg(kMaxRateRows));
            break;
        }
        // The first ";" splits the line; everything after it is the rate part.
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
        if (semicolon < 0) {
            refuse(line, QStringLiteral("pas de « ; » entre la date et le taux dans ") + quoted(text));
            continue;
        }
        const QString datePart = text.left(semicolon).trimmed();
        const std::optional<Date> date = parseDate(datePart);
        if (!date) {
            refuse(line, QStringLiteral("date illisible ") + quoted(datePart));
            continue;
        }
        const QString rate = rateText(text.mid(semicolon + 1));
        if (!isDecimalText(rate)) {
            // A text that isNumericText accepts but isDecimalText refuses is reported as out of
            // range; anything else is reported as unreadable.
            refuse(line, (isNumericText(rate) ? QStringLiteral("taux hors limites ") : QStringLiteral("taux illisible "))
                             + quoted(rate));
            continue;
        }
        const RatePeriod row{*date, leadingDecimalFrench(rate)};
        const auto earlier = seen.constFind(date->days);
        if (earlier != seen.constEnd()) {
            if (earlier->second != row.rate)
                refuse(line, QStringLiteral("le %1 a déjà un autre taux, ligne %2")
                                 .arg(formatDate(*date))
                                 .arg(earlier->first));
            continue;
        }
        seen.insert(date->days, {line, row.rate});
        reading.table.rows.push_back(row);
    }
    return reading;
}

QString rateTableRefusal(const RateTableReading &reading, const QString &tableName)
{
    if (reading.isUsable())
        return QString();
    const QString head = QStringLiteral("La table des taux %1 ne peut pas servir au calcul : ")
                             .arg(tableName.isEmpty() ? QStringLiteral("affichée") : quoted(tableName));
    // No refusal and yet unusable means there is no period at all, as for a file of blank lines
    // only.
    if (reading.refusedRows.empty())
        return head + QStringLiteral("elle ne contient aucune ligne « date;taux » (par exemple 01/01/2024;5,07).");
    QStringList named;
    const int count = static_cast<int>(reading.refusedRows.size());
    for (int i = 0; i < count && i < kNamedRefusals; ++i)
        named << QStringLiteral("ligne %1 : %2").arg(reading.refusedRows[i].line).arg(reading.refusedRows[i].reason);
    QString text = head + named.join(QStringLiteral(" ; "));
    // With 8 refusals, the first 5 lines are named and the other 3 are only counted.
    if (count > kNamedRefusals)
        text += QStringLiteral(" ; et %1 autres lignes illisibles").arg(count - kNamedRefusals);
    return text + QStringLiteral(". Corrigez ces lignes (JJ/MM/AAAA;taux) ou choisissez une autre table.");
}

} // namespace moratix

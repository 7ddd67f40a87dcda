/*
 * Refreshes every fixed rate table and builds one line for the user per table. The rows of each
 * table taken from the site are read before the site update, so the change can be described
 * afterwards. updateShippedRateTables then installs the site's tables, and each kind with an ECB
 * series goes through refreshEcbTable in the same loop. The counts from both sources add up in one
 * outcome, and the lines follow RateTableKind::fixedKinds.
 */
#include "ratesrefresh.h"

#include "ecbrefresh.h"

#include "core/calc/ratetablekind.h"
#include "core/calc/ratetablereading.h"
#include "core/common/numbermasks.h"
#include "core/common/textfile.h"

#include <algorithm>
#include <map>
#include <vector>

namespace moratix {

namespace {

std::vector<RatePeriod> rowsOf(const DataFolders &folders, const QString &fileName)
{
    // A table that cannot be read gives no rows, so a first installation reports every row as new.
    const std::optional<QStringList> lines = readEditedTextLines(folders.locate(fileName));
    if (!lines)
        return {};
    return readRateTable(*lines).table.rows;
}

bool sameRows(const std::vector<RatePeriod> &a, const std::vector<RatePeriod> &b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!(a[i].start == b[i].start) || !(a[i].rate == b[i].rate))
            return false;
    return true;
}

// What the site's table brought, against the rows the table had before.
QString siteTableChange(const std::vector<RatePeriod> &before, const std::vector<RatePeriod> &after)
{
    // With 3 rows before and 5 after, the first 3 equal, the text reads "2 nouveaux taux, <date> :
    // <rate> %, <date> : <rate> %". A changed old row or a shorter table gives "replaced" instead.
    if (after.size() == before.size() && sameRows(before, after, before.size()))
        return QStringLiteral("à jour");
    if (after.size() < before.size() || !sameRows(before, after, before.size()))
        return QStringLiteral("table remplacée par celle du site");
    const std::size_t count = after.size() - before.size();
    QString change = count == 1 ? QStringLiteral("1 nouveau taux") : QStringLiteral("%1 nouveaux taux").arg(count);
    for (std::size_t i = before.size(); i < after.size(); ++i)
        change += QStringLiteral(", ") + formatDate(after[i].start) + QStringLiteral(" : ")
            + formatRate(after[i].rate) + QStringLiteral(" %");
    return change;
}

// Kinds with an ECB series are refreshed by refreshEcbTable; all the others come from the site.
bool fromEcb(const RateTableKind &kind) { return !kind.ecbSeries().isEmpty(); }

} // namespace

RateSources rateSources(const SettingsStore &settings, const SiteAccess &access)
{
    // Both accesses start as copies of `access`, so the time-out, budget, stop and key are shared,
    // and only the base addresses differ.
    RateSources sources{access, access};
    sources.site.baseAddress = siteBaseAddress(settings);
    sources.ecb.baseAddress = ecbBaseAddress(settings);
    return sources;
}

RatesRefreshOutcome refreshRateTables(const RateSources &sources, const DataFolders &folders, Date today)
{
    // The snapshot must be taken before updateShippedRateTables, which overwrites these files.
    std::map<QString, std::vector<RatePeriod>> before;
    for (const RateTableKind &kind : RateTableKind::fixedKinds())
        if (!kind.fileName().isEmpty() && !fromEcb(kind))
            before[kind.fileName()] = rowsOf(folders, kind.fileName());

    const UpdateOutcome site =
        updateShippedRateTables(sources.site, folders.data, folders.tempFolder(), today);
    RatesRefreshOutcome outcome;
    outcome.installed = site.installed;
    outcome.missing = site.missing;
    for (const RateTableKind &kind : RateTableKind::fixedKinds()) {
        if (kind.fileName().isEmpty())
            continue;
        if (fromEcb(kind)) {
            const EcbRefreshOutcome ecb = refreshEcbTable(sources.ecb, kind, folders, today);
            if (ecb.result == EcbRefreshOutcome::Result::Installed)
                ++outcome.installed;
            else if (ecb.result == EcbRefreshOutcome::Result::Failed)
                ++outcome.missing;
            outcome.lines << ecbRefreshMessage(kind, ecb);
            continue;
        }
        const QString name = kind.title(QString()) + QStringLiteral(" : ");
        const QString refused = kind.fileName() + QStringLiteral(" : ");
        // Refusal lines read "file : reason". Matching the name together with " : " keeps one file
        // from matching another whose name merely begins with it. mid then strips that prefix to
        // leave the reason.
        const auto refusal = std::find_if(site.refusals.begin(), site.refusals.end(),
                                          [&](const QString &line) { return line.startsWith(refused); });
        if (refusal != site.refusals.end())
            outcome.lines << name + QStringLiteral("table inchangée, ") + refusal->mid(refused.size());
        else
            outcome.lines << name + siteTableChange(before[kind.fileName()], rowsOf(folders, kind.fileName()));
    }
    return outcome;
}

} // namespace moratix

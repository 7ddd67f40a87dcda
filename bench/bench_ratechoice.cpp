/*
 * Times two rate-table tasks: switching the rate frame between two table kinds read from 100-row
 * text files, and the start-up's connectivity test plus shipped-table update against the site
 * address taken from fresh settings. Both use a temporary folder for their files, and the second
 * runs just twice since each pass waits on an unreachable site.
 */
#include "core/common/settingsstore.h"
#include "core/common/textfile.h"
#include "core/rates/ratedownload.h"
#include "window/rates/rateframe.h"

#include "../tests/support/scriptedprompts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace moratix;

namespace {

// Builds 100 "date;rate" lines, two per year from 1950 on (1 January for even i, 1 July for odd),
// the rate rising by 0.01 per line from base; e.g. i=3 gives 1 July 1951 at base+0.03.
QStringList hundredRows(double base)
{
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << formatDate(Date::fromYmd(1950 + i / 2, i % 2 ? 7 : 1, 1)) + QStringLiteral(";%1").arg(base + i * 0.01);
    return lines;
}

// Switching between two tables of 100 rows: copy, load, sort, save, show.
void BM_SwitchTables100Rows(benchmark::State &state)
{
    QTemporaryDir dir;
    writeTextLines(dir.filePath(QStringLiteral("Taux0France.txt")), hundredRows(3));
    writeTextLines(dir.filePath(QStringLiteral("FrancePro.txt")), hundredRows(3));
    // The Belgian table gets a different base so the two tables switched between differ in
    // content.
    writeTextLines(dir.filePath(QStringLiteral("Taux1Belgique.txt")), hundredRows(5));
    writeTextLines(dir.filePath(QStringLiteral("Taux.txt")), hundredRows(3));
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    settings.write(QStringLiteral("MajTaux"), QStringLiteral("1"));
    test::ScriptedPrompts prompts;
    RateFrame frame(prompts, settings, dir.path());
    frame.resize(175, 627);
    // The catalogue is loaded once before timing, so the loop measures only the switch.
    frame.reloadCatalogue();
    bool belgium = false;
    for (auto _ : state) {
        // Alternating the kind makes every choose a real change rather than reselecting the table
        // already shown.
        belgium = !belgium;
        frame.choose(belgium ? RateTableKind::belgium() : RateTableKind::professionals());
    }
}

// The start-up's connectivity test and table refresh against the default address, which
// no resolver knows.
void BM_StartUpWithSiteUnreachable(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    SiteAccess site{siteBaseAddress(settings)};
    for (auto _ : state) {
        // The reachability result is stored in site.online before the update uses site, and both
        // steps are timed together.
        site.online = siteReachable(site, dir.path());
        updateShippedRateTables(site, dir.path(), dir.path(), Date::fromYmd(2026, 12, 13));
    }
}

} // namespace

BENCHMARK(BM_SwitchTables100Rows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpWithSiteUnreachable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

/*
 * Measures two case-folder operations: listing a folder of 5,000 saved copies of the typical case,
 * and choosing a 950-payment case in the main window's cases list. The second builds a full window
 * over a freshly installed data folder with a fixed clock and scripted prompts. It then times only
 * the switch to the large case, leaving the switch back out of the timing.
 */
#include "benchcases.h"

#include "window/app/casescontroller.h"
#include "window/app/mainwindow.h"
#include "core/casefiles/casefilewriter.h"
#include "core/casefiles/casefolder.h"
#include "core/common/clock.h"
#include "core/common/settingsstore.h"

#include "../tests/support/scriptedprompts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace moratix;

namespace {

void BM_ListFolderOf5000Cases(benchmark::State &state)
{
    QTemporaryDir dir;
    CaseData c = bench::typicalCase();
    // The same case object is reused and only its name and file name change, so the 5,000 files
    // differ only there.
    for (int i = 0; i < 5000; ++i) {
        c.name = QStringLiteral("Dossier %1").arg(i);
        saveCaseFile(dir.path(), QStringLiteral("d%1.dos").arg(i), c);
    }
    std::size_t listed = 0;
    for (auto _ : state)
        listed = listCases(dir.path()).size();
    // Records how many cases the last listing returned, so a listing that dropped files shows as
    // fewer than 5,000.
    state.counters["cases"] = static_cast<double>(listed);
}

// A case of 950 payments chosen in the list, read and shown in the window.
void BM_Load950PaymentCase(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    FixedClock clock(Date::fromYmd(2026, 12, 13));
    const DataFolders folders{dir.filePath(QStringLiteral("data")), QStringLiteral(MORATIX_SHIPPED_RATES)};
    installShippedFiles(folders);
    const QString cases = folders.dataFile(QStringLiteral("Dossiers"));
    QDir().mkpath(cases);
    CaseData big = bench::largestCase();
    big.name = QStringLiteral("Grand");
    saveCaseFile(cases, QStringLiteral("Grand.dos"), big);
    CaseData small = bench::typicalCase();
    small.name = QStringLiteral("Petit");
    saveCaseFile(cases, QStringLiteral("Petit.dos"), small);
    test::ScriptedPrompts prompts;
    MainWindow window({prompts, settings, clock, folders, QString()});
    for (auto _ : state) {
        window.cases()->choose(0); // "Grand"
        // Processing pending events inside the timed part counts the queued work the choice
        // triggers, not only the call itself.
        QApplication::processEvents();
        // Switching back is untimed so each timed iteration starts from the small case and loads
        // the large one afresh.
        state.PauseTiming();
        window.cases()->choose(1); // back to the small case, unchanged: no question
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ListFolderOf5000Cases)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load950PaymentCase)->Unit(benchmark::kMillisecond)->UseRealTime();

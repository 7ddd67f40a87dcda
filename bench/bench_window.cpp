#include "window/app/mainwindow.h"

#include "core/common/clock.h"
#include "core/common/settingsstore.h"

#include "../tests/support/scriptedprompts.h"
#include "childprocess.h"
#include "shutdownprobe.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace moratix;

namespace {

// From nothing to the main window shown and painted, on a data folder already set up (as
// on every start after the first).
void BM_MainWindowShown(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    settings.write(QStringLiteral("MessageFin"), QStringLiteral("1")); // no feedback prompt at closing
    FixedClock clock(Date::fromYmd(2026, 12, 13));
    const DataFolders folders{dir.filePath(QStringLiteral("data")), QStringLiteral(MORATIX_SHIPPED_RATES)};
    installShippedFiles(folders);
    for (auto _ : state) {
        test::ScriptedPrompts prompts; // the missing letterhead's message is answered at once
        MainWindow window({prompts, settings, clock, folders, QString()});
        window.show();
        window.repaint();
        QApplication::processEvents();
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}

// Closing the window: the choice stored, the result database emptied, the working copy
// removed, no question to answer.
void BM_ShutDown(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    settings.write(QStringLiteral("MessageFin"), QStringLiteral("1"));
    settings.write(QStringLiteral("MajTaux"), QStringLiteral("1"));
    FixedClock clock(Date::fromYmd(2026, 12, 13));
    const DataFolders folders{dir.filePath(QStringLiteral("data")), QStringLiteral(MORATIX_SHIPPED_RATES)};
    installShippedFiles(folders);
    for (auto _ : state) {
        state.PauseTiming();
        test::ScriptedPrompts prompts;
        MainWindow window({prompts, settings, clock, folders, QString()});
        window.show();
        QApplication::processEvents();
        state.ResumeTiming();
        window.close();
    }
}

// The whole process, from the close request to its end, the start-up's requests to a silent
// site still under way (moratix-bench run as the shut-down probe): what the user sees as the
// program gone, and what a second start waits for.
void BM_ShutDownProcess(benchmark::State &state)
{
    char self[] = "/proc/self/exe";
    char probe[64];
    std::snprintf(probe, sizeof probe, "%s", bench::kShutDownProbeArgument);
    char *argv[] = {self, probe, nullptr};
    for (auto _ : state) {
        const std::optional<double> seconds = bench::secondsFromLineToExit(self, argv);
        if (!seconds) {
            state.SkipWithError("the shut-down probe failed");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

} // namespace

BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShutDown)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShutDownProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The command-line calculator as a whole process on the typical case: wall time and peak
// memory of one run, child process included.
#include "benchcases.h"

#include "casefiles/casefilewriter.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

using namespace moratix;

namespace {

// Target: under 50 ms wall, under 50 MB peak.
void BM_CalcProcessJson(benchmark::State &state)
{
    QTemporaryDir dir;
    SaveCaseFile(dir.path(), QStringLiteral("Typique.dos"), bench::typicalCase());
    const QByteArray caseFile = dir.filePath(QStringLiteral("Typique.dos")).toLocal8Bit();
    const QByteArray dataDir = dir.path().toLocal8Bit();
    const char *argv[] = {MORATIX_CALC_BINARY, "--data-dir", dataDir.constData(), "--format", "json",
                          "--today", "01/01/2024", caseFile.constData(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    long peakKb = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, MORATIX_CALC_BINARY, &actions, nullptr, const_cast<char **>(argv), environ) != 0) {
            state.SkipWithError("cannot start moratix-calc");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("moratix-calc failed");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

} // namespace

BENCHMARK(BM_CalcProcessJson)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak memory of the window with the largest case open and its statement shown, measured
// on a process of its own (moratix-bench run as the memory probe), so that nothing the
// other benchmarks allocated counts.
#include "memoryprobe.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <algorithm>
#include <fcntl.h>

extern char **environ;

namespace {

// Target: under 150 MB.
void BM_Memory950PaymentCaseWithStatement(benchmark::State &state)
{
    char self[] = "/proc/self/exe";
    char probe[64];
    std::snprintf(probe, sizeof probe, "%s", moratix::bench::kMemoryProbeArgument);
    char *argv[] = {self, probe, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    long peakKb = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, self, &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the memory probe");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the memory probe failed");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

} // namespace

BENCHMARK(BM_Memory950PaymentCaseWithStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

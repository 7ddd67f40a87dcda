// Peak memory of the window with the largest case open and its statement shown, measured
// on a process of its own (moratix-bench run as the memory probe), so that nothing the
// other benchmarks allocated counts.
#include "childprocess.h"
#include "memoryprobe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

void BM_Memory950PaymentCaseWithStatement(benchmark::State &state)
{
    char self[] = "/proc/self/exe";
    char probe[64];
    std::snprintf(probe, sizeof probe, "%s", moratix::bench::kMemoryProbeArgument);
    char *argv[] = {self, probe, nullptr};
    long peakKb = 0;
    for (auto _ : state) {
        const std::optional<long> peak = moratix::bench::runChildPeakKb(self, argv);
        if (!peak) {
            state.SkipWithError("the memory probe failed");
            break;
        }
        peakKb = std::max(peakKb, *peak);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

} // namespace

BENCHMARK(BM_Memory950PaymentCaseWithStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

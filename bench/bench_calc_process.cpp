// The command-line calculator as a whole process on the typical case: wall time and peak
// memory of one run, child process included.
#include "benchcases.h"

#include "core/casefiles/casefilewriter.h"

#include "childprocess.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace moratix;

namespace {

void BM_CalcProcessJson(benchmark::State &state)
{
    QTemporaryDir dir;
    saveCaseFile(dir.path(), QStringLiteral("Typique.dos"), bench::typicalCase());
    const QByteArray caseFile = dir.filePath(QStringLiteral("Typique.dos")).toLocal8Bit();
    const QByteArray dataDir = dir.path().toLocal8Bit();
    const char *argv[] = {MORATIX_CALC_BINARY, "--data-dir", dataDir.constData(), "--format", "json",
                          "--today", "01/01/2024", caseFile.constData(), nullptr};
    long peakKb = 0;
    for (auto _ : state) {
        const std::optional<long> peak = bench::runChildPeakKb(MORATIX_CALC_BINARY, const_cast<char **>(argv));
        if (!peak) {
            state.SkipWithError("moratix-calc failed");
            break;
        }
        peakKb = std::max(peakKb, *peak);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

} // namespace

BENCHMARK(BM_CalcProcessJson)->Unit(benchmark::kMillisecond)->UseRealTime();

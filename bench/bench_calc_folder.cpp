// The command-line calculator on a firm's whole cases folder, as a month-end script runs
// it: one process, 5,000 cases, a summary line each.
#include "benchcases.h"

#include "core/casefiles/casefilewriter.h"

#include "childprocess.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace moratix;

namespace {

constexpr int kFolderCases = 5000;

void BM_CalcProcessSummary5000Cases(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Dossiers"));
    QDir().mkpath(folder);
    const std::vector<CaseData> cases = bench::variedCases(kFolderCases);
    for (std::size_t i = 0; i < cases.size(); ++i)
        saveCaseFile(folder, QStringLiteral("Dossier%1.dos").arg(i + 1, 4, 10, QLatin1Char('0')), cases[i]);
    const QByteArray folderPath = folder.toLocal8Bit();
    const QByteArray dataDir = dir.path().toLocal8Bit();
    const char *argv[] = {MORATIX_CALC_BINARY, "--data-dir", dataDir.constData(), "--today", "01/01/2026",
                          "--summary", "csv", folderPath.constData(), nullptr};
    for (auto _ : state) {
        // Status 0 only when every case was computed: a run that failed some would be
        // measured on less work than it claims.
        if (!bench::runChildPeakKb(MORATIX_CALC_BINARY, const_cast<char **>(argv))) {
            state.SkipWithError("moratix-calc did not compute every case");
            break;
        }
    }
    state.counters["cases"] = kFolderCases;
}

} // namespace

BENCHMARK(BM_CalcProcessSummary5000Cases)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

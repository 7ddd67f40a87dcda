/*
 * Times writing the result database for a 2,000-line statement to the same path every iteration,
 * stopping at the first failure with the writer's own error text.
 */
#include "benchcases.h"

#include "core/statement/resultdatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace moratix;

namespace {

// The file is rewritten over, as every calculation does.
void BM_WriteResultDatabase2000Lines(benchmark::State &state)
{
    const ResultTables tables = bench::longStatement(2000);
    QTemporaryDir dir;
    const QString path = dir.filePath(kResultDatabaseFileName);
    for (auto _ : state) {
        QString error;
        if (!writeResultDatabase(path, tables, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    // Reports the number of detail rows written, 2,000 here.
    state.counters["lines"] = static_cast<double>(tables.detail.size());
}

} // namespace

BENCHMARK(BM_WriteResultDatabase2000Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

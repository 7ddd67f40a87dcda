/*
 * Times writing a 2,000-line statement to a workbook file, overwritten each iteration, with a
 * fixed date; the first failed write stops the run.
 */
#include "benchcases.h"

#include "core/statement/spreadsheetexport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace moratix;

namespace {

void BM_WriteWorkbook2000Lines(benchmark::State &state)
{
    const ResultTables tables = bench::longStatement(2000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Temp.xlsx"));
    for (auto _ : state) {
        if (!writeStatementWorkbook(path, tables, true, Date::fromYmd(2026, 12, 13))) {
            state.SkipWithError("workbook not written");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_WriteWorkbook2000Lines)->Unit(benchmark::kMillisecond);

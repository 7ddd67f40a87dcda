/*
 * Times two outputs of a 2,000-line statement: writing it to PDF with the named layout, and
 * showing it in a preview window from a result database written once before timing. The report
 * date is fixed, so the content and page count stay the same from run to run.
 */
#include "benchcases.h"

#include "core/common/settingsstore.h"
#include "window/output/reportoutput.h"
#include "core/statement/resultdatabase.h"
#include "reports/statementreport.h"

#include "../tests/support/scriptedprompts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

using namespace moratix;

namespace {

void BM_Pdf2000Lines(benchmark::State &state)
{
    QTemporaryDir dir;
    const ResultTables tables = bench::longStatement(2000);
    const QString path = dir.filePath(QStringLiteral("statement.pdf"));
    for (auto _ : state) {
        if (!writeStatementPdf(path, tables, statementLayoutNamed(QStringLiteral("Moratix")), Date::fromYmd(2026, 12, 13))) {
            state.SkipWithError("PDF not written");
            break;
        }
    }
    // The page count is taken after timing from a separate report over the same tables, layout and
    // date, so it adds nothing to the measured time.
    state.counters["pages"] = StatementReport(tables, statementLayoutNamed(QStringLiteral("Moratix")), Date::fromYmd(2026, 12, 13)).pageCountA4();
}

// From the database to the preview window shown with its first page drawn.
void BM_Preview2000Lines(benchmark::State &state)
{
    QTemporaryDir dir;
    writeResultDatabase(dir.filePath(kResultDatabaseFileName), bench::longStatement(2000));
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    test::ScriptedPrompts prompts;
    ReportOutputContext context(prompts, settings);
    context.dataFolder = dir.path();
    context.today = Date::fromYmd(2026, 12, 13);
    for (auto _ : state) {
        QWidget *preview = showReport(statementLayoutNamed(QStringLiteral("Moratix")), OutputMode::Display, context);
        QApplication::processEvents();
        // Timing pauses before the null check and the close, so only building and first drawing
        // the preview are measured.
        state.PauseTiming();
        if (!preview) {
            state.SkipWithError("no preview");
            break;
        }
        // Closing each preview keeps windows from piling up across iterations, and processing
        // events lets the close take effect before the next one.
        preview->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Pdf2000Lines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Preview2000Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

/*
 * Times the interest engine alone on inputs built from the benchmark cases, against the
 * individuals' rate table loaded once outside the loop; each benchmark reports how many statement
 * lines the last run produced.
 */
#include "benchcases.h"

#include "core/calc/interestengine.h"

#include <benchmark/benchmark.h>

using namespace moratix;
using namespace moratix::bench;

namespace {

void runEngine(benchmark::State &state, const CalculationInput &input)
{
    const RateTable table = individualsTable();
    std::size_t lines = 0;
    for (auto _ : state) {
        const ResultStore store = runInterestEngine(input, table);
        lines = store.lines.size();
        // DoNotOptimize on the balance keeps the compiler from dropping an engine call whose
        // result would otherwise only be sized.
        benchmark::DoNotOptimize(store.balance);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_TypicalCase(benchmark::State &state) { runEngine(state, inputOf(typicalCase())); }

void BM_LargestCase(benchmark::State &state) { runEngine(state, inputOf(largestCase())); }

void BM_DayByDayTenYears(benchmark::State &state)
{
    // The typical case widened to 2014–2023 with markerFlag set, the variant the targets table
    // calls day-by-day.
    CalculationInput in = inputOf(typicalCase());
    in.startDate = Date::fromYmd(2014, 1, 1);
    in.endDate = Date::fromYmd(2023, 12, 31);
    in.judgmentOrStartDate = Date::fromYmd(2013, 6, 1);
    in.markerFlag = true;
    runEngine(state, in);
}

} // namespace

BENCHMARK(BM_TypicalCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargestCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayByDayTenYears)->Unit(benchmark::kMillisecond);



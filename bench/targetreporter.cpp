/*
 * Checks benchmark results against their targets: TargetReporter passes each batch of runs to the
 * usual console output, then keeps the last successful iteration run of each benchmark by function
 * name. printTable walks the targets in the order benchTargets() gives them and looks each one up
 * in those kept runs. A target is measured either by time, in the run's own unit, or by a named
 * counter shown in megabytes. ReportRuns must have seen the runs before the table is printed.
 */
#include "targetreporter.h"

#include "benchtargets.h"

#include <cstdio>

namespace moratix::bench {

namespace {

// The unit name falls back to "ns" for any unit not listed. Values below 10 keep two decimals:
// 3.456 ms prints as "3.46 ms" and 123.4 ms as "123 ms".
std::string withUnit(double value, benchmark::TimeUnit unit)
{
    const char *name = unit == benchmark::kMicrosecond ? "µs"
                       : unit == benchmark::kMillisecond ? "ms"
                       : unit == benchmark::kSecond      ? "s"
                                                         : "ns";
    char text[64];
    std::snprintf(text, sizeof text, value < 10 ? "%.2f %s" : "%.0f %s", value, name);
    return text;
}

std::string megabytes(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.0f MB", value);
    return text;
}

} // namespace

void TargetReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    // Aggregates and failed runs are left out, and a later repetition of the same function
    // replaces the earlier one.
    for (const Run &run : runs)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            runs_.insert_or_assign(run.run_name.function_name, run);
}

bool TargetReporter::printTable(std::ostream &out) const
{
    bool allMet = true;
    out << "\n| benchmark | measured | target | margin |\n|---|---|---|---|\n";
    for (const BenchTarget &target : benchTargets()) {
        const auto found = runs_.find(target.benchmark);
        // A target whose benchmark did not run is left out of the table and cannot make the result
        // false.
        if (found == runs_.end())
            continue;
        const Run &run = found->second;
        double measured = 0;
        std::string shown, limit;
        if (target.counter.empty()) {
            // Benchmarks of whole processes and windows count the wall clock, timed by the
            // benchmark itself when it times a part of a process; the others the processor
            // time.
            measured = run.run_name.time_type == "real_time" || run.run_name.time_type == "manual_time"
                           ? run.GetAdjustedRealTime()
                           : run.GetAdjustedCPUTime();
            shown = withUnit(measured, run.time_unit);
            // The target's limit is read in the same unit as the run, so it is compared directly
            // with the measured value.
            limit = withUnit(target.limit, run.time_unit);
        } else {
            const auto counter = run.counters.find(target.counter);
            if (counter == run.counters.end())
                continue;
            measured = counter->second.value;
            shown = megabytes(measured);
            limit = megabytes(target.limit);
        }
        // A target is met only when the measurement is strictly below its limit, so equal to the
        // limit counts as missed.
        const bool met = measured < target.limit;
        allMet = allMet && met;
        char margin[32];
        // The margin is limit over measurement: a limit of 100 against 40 prints "x2.5". A
        // measurement of zero prints "-" so that nothing is divided by zero.
        if (!met)
            std::snprintf(margin, sizeof margin, "MISSED");
        else if (measured > 0)
            std::snprintf(margin, sizeof margin, "x%.1f", target.limit / measured);
        else
            std::snprintf(margin, sizeof margin, "-");
        out << "| " << target.what << " | " << shown << " | " << limit << " | " << margin << " |\n";
    }
    return allMet;
}

} // namespace moratix::bench

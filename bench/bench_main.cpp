// The benchmarks run inside an application object, offscreen unless told otherwise, since
// the report and the preview need one. After them comes one table of every benchmark
// against the target written for it in benchtargets.cpp; the exit status is 1 when one
// missed it.
#include "memoryprobe.h"
#include "shutdownprobe.h"
#include "targetreporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstring>
#include <iostream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], moratix::bench::kMemoryProbeArgument) == 0)
        return moratix::bench::runMemoryProbe();
    if (argc == 2 && std::strcmp(argv[1], moratix::bench::kShutDownProbeArgument) == 0)
        return moratix::bench::runShutDownProbe();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    moratix::bench::TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.printTable(std::cout) ? 0 : 1;
}

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>

namespace moratix::bench {

// The usual console output, then one table of every benchmark against its target.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    // The table in Markdown; true when every benchmark that ran met its target.
    bool printTable(std::ostream &out) const;

private:
    std::map<std::string, Run> runs_;
};

} // namespace moratix::bench

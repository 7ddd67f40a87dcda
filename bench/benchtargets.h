#pragma once

#include <string>
#include <vector>

namespace moratix::bench {

// What one benchmark promises: a time per iteration (in the benchmark's own unit) or,
// with `counter`, a ceiling on that counter.
struct BenchTarget {
    std::string benchmark; // the benchmark's name
    std::string what;      // said in the table
    double limit;
    std::string counter;   // empty: the time
};

const std::vector<BenchTarget> &benchTargets();

} // namespace moratix::bench

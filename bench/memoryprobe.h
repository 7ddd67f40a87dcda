#pragma once

namespace moratix::bench {

// The argument that makes moratix-bench run the probe instead of the benchmarks.
inline constexpr const char *kMemoryProbeArgument = "--memory-probe";

// In a process of its own: the main window with the largest case chosen in the cases list
// and its statement shown in the preview window, as a user would have them. Prints the
// peak resident memory in kB and returns 0, or prints why it could not and returns 1.
int runMemoryProbe();

} // namespace moratix::bench

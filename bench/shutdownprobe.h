#pragma once

namespace moratix::bench {

// The argument that makes moratix-bench run the shut-down probe instead of the benchmarks.
inline constexpr const char *kShutDownProbeArgument = "--shut-down-probe";

// In a process of its own, the program as main() starts it: the window shown and the
// start-up's site requests under way, towards a site that takes the connection and then says
// nothing, as a slow or filtered network does. Then the window is asked to close, and a line
// "closing" says when on the standard output; the process then ends as the program does.
// Returns 0, or prints why not and returns 1.
int runShutDownProbe();

} // namespace moratix::bench

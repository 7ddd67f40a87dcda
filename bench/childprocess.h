#pragma once

#include <optional>

namespace moratix::bench {

// Runs a program to its end with its standard output thrown away. Its peak resident
// memory in kB, or nothing when it could not start or did not exit with status 0.
std::optional<long> runChildPeakKb(const char *program, char *const argv[]);

} // namespace moratix::bench

#pragma once

#include <optional>

namespace moratix::bench {

// Runs a program to its end with its standard output thrown away. Its peak resident
// memory in kB, or nothing when it could not start or did not exit with status 0.
std::optional<long> runChildPeakKb(const char *program, char *const argv[]);

// Runs a program that prints one line when the moment to time from has come: the seconds
// from that line to the program's end, or nothing when it could not start, printed no line
// or did not exit with status 0.
std::optional<double> secondsFromLineToExit(const char *program, char *const argv[]);

} // namespace moratix::bench

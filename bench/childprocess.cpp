/*
 * Starts child processes with posix_spawn and waits for them, giving the benchmarks two measures
 * of a whole process: its peak resident memory from wait4's resource usage, and the seconds
 * between a line it prints and its exit. Both return nothing unless the child started and exited
 * normally with status 0.
 */
#include "childprocess.h"

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace moratix::bench {

std::optional<long> runChildPeakKb(const char *program, char *const argv[])
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output goes to /dev/null, so the child's output neither mixes into the benchmark
    // report nor blocks on a full pipe.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    // wait4 blocks until the child ends and fills its rusage; on Linux ru_maxrss is in kilobytes,
    // which callers divide by 1024 for MB.
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return usage.ru_maxrss;
}

std::optional<double> secondsFromLineToExit(const char *program, char *const argv[])
{
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The write end becomes the child's stdout and the child closes its read end, so the pipe
    // reaches end-of-file once the child exits.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed here, or read would never see end-of-file and a child
    // exiting without a newline would hang the loop.
    close(out[1]);
    if (!started) {
        close(out[0]);
        return std::nullopt;
    }
    bool lineSeen = false;
    char c = 0;
    // One byte at a time, so nothing past the first newline is consumed; the loop also stops on
    // end-of-file or a read error.
    while (!lineSeen && read(out[0], &c, 1) == 1)
        lineSeen = c == '\n';
    // The clock starts only once the line is seen, so the time covers just the wait for the
    // child's end.
    const auto from = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(pid, &status, 0);
    const auto to = std::chrono::steady_clock::now();
    close(out[0]);
    if (!lineSeen || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return std::chrono::duration<double>(to - from).count();
}

} // namespace moratix::bench

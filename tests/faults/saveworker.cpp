// Saves the files of one kind over and over, alternating their two contents, in a child
// process it kills at the moment the kill test asks for.
//
//   fault_save_worker KIND FOLDER named|unnamed
//
// KIND is case, rates or identity; the files must already hold content 0 or 1. "named"
// makes every save use a named temporary file (see namedtemporaries.h). For each line
// "DELAY FIRST" read on standard input, the worker forks a child that saves without end,
// content FIRST (0 or 1) first, kills it with SIGKILL DELAY nanoseconds later and answers
// "killed" (or "ended N" when the child stopped by itself). Starting the program once and forking it for every
// kill keeps a few hundred kills within a second or two.

#include "namedtemporaries.h"
#include "savedcontents.h"

#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

using namespace moratix::test;

int main(int argc, char *argv[])
{
    SavedKind kind;
    if (argc < 4 || !kindFromName(QString::fromLocal8Bit(argv[1]), kind)) {
        std::fprintf(stderr, "usage: %s case|rates|identity FOLDER named|unnamed\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    refuseUnnamedTemporaryFiles(std::strcmp(argv[3], "named") == 0);

    long long delay = 0;
    int first = 0;
    while (std::scanf("%lld %d", &delay, &first) == 2) {
        const pid_t child = fork();
        if (child < 0)
            return 1;
        if (child == 0) {
            // Nothing was saved before the fork, so every child draws its own temporary names.
            for (unsigned round = 0;; ++round)
                if (!saveContent(kind, folder, int((first + round) % 2)))
                    _exit(1);
        }
        timespec pause{static_cast<time_t>(delay / 1000000000), static_cast<long>(delay % 1000000000)};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            std::printf("killed\n");
        else
            std::printf("ended %d\n", status);
        std::fflush(stdout);
    }
    return 0;
}

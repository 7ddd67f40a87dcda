#include "refusedsyncs.h"

#include <atomic>

#if defined(__linux__) && defined(__GLIBC__)
#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

namespace {
std::atomic<int> refusal{0};
}

// A definition in the executable comes before the C library's for every shared library of
// the process, Qt's included.
extern "C" int fdatasync(int fd)
{
    if (const int error = refusal.load()) {
        errno = error;
        return -1;
    }
    using Sync = int (*)(int);
    static const Sync real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    return real(fd);
}

namespace moratix::test {
void refuseFileSyncs(int error) { refusal.store(error); }
bool canRefuseFileSyncs() { return true; }
} // namespace moratix::test

#else

namespace moratix::test {
void refuseFileSyncs(int) {}
bool canRefuseFileSyncs() { return false; }
} // namespace moratix::test

#endif

// Replaces the C library's open64 for this program, so that it must come before any header
// that would make open64 an inline wrapper.
#undef _FORTIFY_SOURCE

#include "namedtemporaries.h"

#include <atomic>

#if defined(__linux__) && defined(__GLIBC__)
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

namespace {
std::atomic<bool> refused{false};
}

// Qt opens its files through open64; a definition in the executable comes before the C
// library's for every shared library of the process.
extern "C" int open64(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (refused.load() && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP; // what a file system without unnamed files answers
        return -1;
    }
    using Open = int (*)(const char *, int, ...);
    static const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open64"));
    return real(path, flags, mode);
}

namespace moratix::test {
void refuseUnnamedTemporaryFiles(bool refuse) { refused.store(refuse); }
bool canRefuseUnnamedTemporaryFiles() { return true; }
} // namespace moratix::test

#else

namespace moratix::test {
void refuseUnnamedTemporaryFiles(bool) {}
bool canRefuseUnnamedTemporaryFiles() { return false; }
} // namespace moratix::test

#endif

/*
 * Points descriptor 2 at the null device while the object lives and puts it back on destruction.
 * If the null device cannot be opened or descriptor 2 cannot be copied, nothing changes and the
 * destructor does nothing.
 */
#include "silencedstandarderror.h"

#include <cstdio>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#define open _open
constexpr const char *kNowhere = "NUL";
#else
#include <unistd.h>
constexpr const char *kNowhere = "/dev/null";
#endif

namespace moratix::cli {

SilencedStandardError::SilencedStandardError()
{
    // Lines already buffered go out to the real standard error before it is redirected.
    std::fflush(stderr);
    const int nowhere = open(kNowhere, O_WRONLY);
    if (nowhere < 0)
        return;
    saved_ = dup(2);
    if (saved_ >= 0)
        dup2(nowhere, 2);
    close(nowhere);
}

SilencedStandardError::~SilencedStandardError()
{
    if (saved_ < 0)
        return;
    // Lines written while silenced are flushed now, so they go nowhere rather than to the restored
    // stream.
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
}

} // namespace moratix::cli

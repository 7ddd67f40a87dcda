#pragma once

#include <csignal>
#include <sys/resource.h>

namespace moratix::test {

// While it lives, no file of this process can grow past `bytes`: a write beyond fails as on
// a full disk (EFBIG), instead of the signal that would end the process. Needs no
// privilege and no mount, so it works wherever the tests run.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return set_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
    bool set_ = false;
};

} // namespace moratix::test

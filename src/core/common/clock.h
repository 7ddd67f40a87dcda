#pragma once

#include "date.h"

namespace moratix {

// The one source of "today" for the program, so that tests and the command line can set it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;
};

class SystemClock final : public Clock {
public:
    Date today() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(Date day) : day_(day) {}
    Date today() const override { return day_; }
    void set(Date day) { day_ = day; }

private:
    Date day_;
};

} // namespace moratix

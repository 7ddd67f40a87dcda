#pragma once

#include "window/widgets/floatinginputaids.h"

#include <QStringList>
#include <optional>
#include <utility>

namespace moratix::test {

// Notes every request of a grid or a field for the calendar ("calendar", with the date it
// was to show) or the keypad ("keypad") among the host's other requests; once given the
// window's real aids, also hands each request on to them, to be shown and answered.
class RecordedAids : public InputAids {
public:
    RecordedAids(QStringList &requests, std::optional<Date> &calendarDate)
        : requests_(requests), calendarDate_(calendarDate)
    {
    }

    void forwardTo(FloatingInputAids *aids) { real_ = aids; }

    void requestDate(const AidSpot &spot, std::optional<Date> current, DateChosen chosen) override
    {
        requests_ << QStringLiteral("calendar");
        calendarDate_ = current;
        if (real_)
            real_->requestDate(spot, current, std::move(chosen));
    }
    void requestFigure(const AidSpot &spot, FigureValidated validated) override
    {
        requests_ << QStringLiteral("keypad");
        if (real_)
            real_->requestFigure(spot, std::move(validated));
    }
    void hideAids() override
    {
        if (real_)
            real_->hideAids();
    }
    QWidget *shownCalendar() const override { return real_ ? real_->shownCalendar() : nullptr; }

private:
    QStringList &requests_;
    std::optional<Date> &calendarDate_;
    FloatingInputAids *real_ = nullptr;
};

} // namespace moratix::test

#pragma once

#include "core/common/date.h"

#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace moratix {

// Where an aid is wanted: beside `area`, a rectangle in `widget`'s coordinates (the whole
// widget when left empty). The aid stands right of it, level with its top, and goes left
// of it when the window has no room on the right, then below it, then above it: what the
// area covers stays in view. `keepClear`, when given, is a widget the aid must leave
// uncovered as well, the area's neighbours: the grid a cell belongs to, whose other rows a
// click aimed at one must reach, not land on a day of a calendar standing over them.
struct AidSpot {
    AidSpot(const QWidget *besideWidget) : widget(besideWidget) {}
    AidSpot(const QWidget *besideWidget, const QRect &besideArea, const QWidget *clearOf = nullptr)
        : widget(besideWidget), area(besideArea), keepClear(clearOf)
    {
    }

    const QWidget *widget;
    QRect area;
    const QWidget *keepClear = nullptr;
};

// The month calendar and the on-screen keypad, one of each for the whole window. They serve
// whichever field or cell asked for them last: a request takes them from the asker before,
// whose answer is then never given.
class InputAids {
public:
    using DateChosen = std::function<void(Date)>;
    using FigureValidated = std::function<void(const QString &)>;

    virtual ~InputAids() = default;

    // Shows the calendar beside the spot, turned to `current` when there is one (else to the
    // month it showed last), and closes the keypad. The calendar closes as a day is clicked,
    // and the day goes to `chosen`; a click anywhere else in the window but on the spot
    // closes it with no day given.
    virtual void requestDate(const AidSpot &spot, std::optional<Date> current, DateChosen chosen) = 0;
    // Shows the keypad beside the spot with an empty display, and closes the calendar.
    // "Valider" hands the display to `validated`; the keypad stays until its asker, the next
    // request or a click elsewhere in the window but on the spot closes it.
    virtual void requestFigure(const AidSpot &spot, FigureValidated validated) = 0;
    virtual void hideAids() = 0;
    // The calendar while it shows, for a refused date to send the focus back to; null when
    // it is closed.
    virtual QWidget *shownCalendar() const = 0;
};

} // namespace moratix

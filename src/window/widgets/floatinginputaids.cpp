#include "floatinginputaids.h"

#include "datecalendar.h"
#include "keypad.h"

#include "core/common/twips.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace moratix {

namespace {

// Between an aid and what it stands beside.
constexpr int kGap = twipsToPixels(120);

} // namespace

FloatingInputAids::FloatingInputAids(QWidget *host, QObject *parent)
    : QObject(parent), host_(host), calendar_(new DateCalendar(host)), keypad_(new Keypad(host))
{
    calendar_->hide();
    keypad_->hide();
    connect(calendar_, &DateCalendar::dateChosen, this, &FloatingInputAids::onDateClicked);
    connect(keypad_, &Keypad::validated, this, &FloatingInputAids::onKeypadValidated);
}

void FloatingInputAids::requestDate(const AidSpot &spot, std::optional<Date> current, DateChosen chosen)
{
    keypad_->hide();
    figureValidated_ = nullptr;
    dateChosen_ = std::move(chosen);
    if (current)
        calendar_->showDate(*current);
    // The size the calendar wants in the font it has now: a window shrunk to a short screen
    // has made it smaller.
    calendar_->resize(calendar_->sizeHint());
    place(calendar_, spot);
    calendar_->show();
    calendar_->raise();
}

void FloatingInputAids::requestFigure(const AidSpot &spot, FigureValidated validated)
{
    calendar_->hide();
    dateChosen_ = nullptr;
    figureValidated_ = std::move(validated);
    keypad_->clearDisplay();
    place(keypad_, spot);
    keypad_->show();
    keypad_->raise();
}

void FloatingInputAids::hideAids()
{
    calendar_->hide();
    keypad_->hide();
    dateChosen_ = nullptr;
    figureValidated_ = nullptr;
}

QWidget *FloatingInputAids::shownCalendar() const { return calendar_->isHidden() ? nullptr : calendar_; }

void FloatingInputAids::turnCalendarTo(Date date) { calendar_->showDate(date); }

void FloatingInputAids::place(QWidget *aid, const AidSpot &spot) const
{
    const QRect area = spot.area.isEmpty() ? spot.widget->rect() : spot.area;
    const QPoint topLeft = host_->isAncestorOf(spot.widget)
        ? spot.widget->mapTo(host_, area.topLeft())
        : host_->mapFromGlobal(spot.widget->mapToGlobal(area.topLeft()));
    const QRect beside(topLeft, area.size());
    const QSize size = aid->size();
    const int rightmost = std::max(0, host_->width() - size.width());
    const int bottommost = std::max(0, host_->height() - size.height());

    int x = beside.right() + 1 + kGap;
    if (x > rightmost) {
        const int left = beside.left() - kGap - size.width();
        // No room on either side: over the area, against the host's right edge.
        x = left >= 0 ? left : rightmost;
    }
    aid->move(x, std::clamp(beside.top(), 0, bottommost));
}

// The answer is taken out before it is given: it may well ask for the calendar again, for
// the next field or for a refused day, which sets an answer of its own.
void FloatingInputAids::onDateClicked(Date date)
{
    const DateChosen chosen = std::exchange(dateChosen_, nullptr);
    calendar_->hide();
    if (chosen)
        chosen(date);
}

void FloatingInputAids::onKeypadValidated(const QString &display)
{
    const FigureValidated validated = figureValidated_;
    if (validated)
        validated(display);
}

} // namespace moratix

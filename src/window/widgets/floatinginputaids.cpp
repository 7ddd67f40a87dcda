#include "floatinginputaids.h"

#include "datecalendar.h"
#include "keypad.h"

#include "core/common/twips.h"

#include <QApplication>
#include <QMouseEvent>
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
    connect(host, &QObject::destroyed, this, [this] { qApp->removeEventFilter(this); });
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
    show(calendar_, spot);
}

void FloatingInputAids::requestFigure(const AidSpot &spot, FigureValidated validated)
{
    calendar_->hide();
    dateChosen_ = nullptr;
    figureValidated_ = std::move(validated);
    keypad_->clearDisplay();
    show(keypad_, spot);
}

void FloatingInputAids::hideAids()
{
    qApp->removeEventFilter(this);
    spotWidget_ = nullptr;
    calendar_->hide();
    keypad_->hide();
    dateChosen_ = nullptr;
    figureValidated_ = nullptr;
}

QWidget *FloatingInputAids::shownCalendar() const { return calendar_->isHidden() ? nullptr : calendar_; }

void FloatingInputAids::turnCalendarTo(Date date) { calendar_->showDate(date); }

void FloatingInputAids::show(QWidget *aid, const AidSpot &spot)
{
    spotWidget_ = spot.widget;
    spotArea_ = spot.area.isEmpty() ? spot.widget->rect() : spot.area;
    place(aid, spot);
    aid->show();
    aid->raise();
    // Watched only while an aid shows: every press of the application passes here then.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

QRect FloatingInputAids::inHost(const QWidget *widget, const QRect &area) const
{
    const QPoint topLeft = host_->isAncestorOf(widget) ? widget->mapTo(host_, area.topLeft())
                                                       : host_->mapFromGlobal(widget->mapToGlobal(area.topLeft()));
    return QRect(topLeft, area.size());
}

// Right of what is kept clear, then left of it, level with the area; then below it, then
// above it, in line with the area's left edge; the first place where the whole aid fits in
// the host. With room nowhere, over the area against the host's right edge.
void FloatingInputAids::place(QWidget *aid, const AidSpot &spot) const
{
    const QRect beside = inHost(spot.widget, spot.area.isEmpty() ? spot.widget->rect() : spot.area);
    const QRect clear = spot.keepClear ? beside | inHost(spot.keepClear, spot.keepClear->rect()) : beside;
    const QSize size = aid->size();
    const int rightmost = std::max(0, host_->width() - size.width());
    const int bottommost = std::max(0, host_->height() - size.height());
    const int level = std::clamp(beside.top(), 0, bottommost);
    const int inLine = std::clamp(beside.left(), 0, rightmost);

    const QPoint places[] = {{clear.right() + 1 + kGap, level},
                             {clear.left() - kGap - size.width(), level},
                             {inLine, clear.bottom() + 1 + kGap},
                             {inLine, clear.top() - kGap - size.height()}};
    for (const QPoint &p : places) {
        if (host_->rect().contains(QRect(p, size))) {
            aid->move(p);
            return;
        }
    }
    aid->move(rightmost, level);
}

bool FloatingInputAids::isOnShownAidOrSpot(const QPoint &globalPos) const
{
    for (const QWidget *aid : {static_cast<const QWidget *>(calendar_), static_cast<const QWidget *>(keypad_)})
        if (!aid->isHidden() && aid->rect().contains(aid->mapFromGlobal(globalPos)))
            return true;
    return spotWidget_ && spotArea_.contains(spotWidget_->mapFromGlobal(globalPos));
}

// A click aimed past the aid, at a row of the grid under it for one, must not choose
// anything: the aid closes and the click goes where it was aimed. Presses in other windows
// (a message box, the calendar's own month menu) are theirs.
bool FloatingInputAids::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (w && w->window() == host_->window() && !isOnShownAidOrSpot(at))
            hideAids();
    }
    return QObject::eventFilter(watched, event);
}

// The answer is taken out before it is given: it may well ask for the calendar again, for
// the next field or for a refused day, which sets an answer of its own.
void FloatingInputAids::onDateClicked(Date date)
{
    const DateChosen chosen = std::exchange(dateChosen_, nullptr);
    hideAids();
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

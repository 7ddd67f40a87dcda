#pragma once

#include "inputaids.h"

#include <QObject>
#include <QPointer>

namespace moratix {

class DateCalendar;
class Keypad;

// The calendar and the keypad as children of `host`, floating over the widgets there. Each
// is placed from its own size at the moment it is shown, never past the host's edges, so no
// room needs keeping for it around the controls. While one shows, a mouse press anywhere
// else in the host's window but on the spot it serves closes it.
class FloatingInputAids : public QObject, public InputAids {
    Q_OBJECT

public:
    explicit FloatingInputAids(QWidget *host, QObject *parent = nullptr);

    void requestDate(const AidSpot &spot, std::optional<Date> current, DateChosen chosen) override;
    void requestFigure(const AidSpot &spot, FigureValidated validated) override;
    void hideAids() override;
    QWidget *shownCalendar() const override;

    // The month the calendar opens on for a field that holds no date yet.
    void turnCalendarTo(Date date);

    DateCalendar *calendar() const { return calendar_; }
    Keypad *keypad() const { return keypad_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(QWidget *aid, const AidSpot &spot);
    void place(QWidget *aid, const AidSpot &spot) const;
    QRect inHost(const QWidget *widget, const QRect &area) const;
    bool isOnShownAidOrSpot(const QPoint &globalPos) const;
    void onDateClicked(Date date);
    void onKeypadValidated(const QString &display);

    QWidget *host_;
    DateCalendar *calendar_;
    Keypad *keypad_;
    DateChosen dateChosen_;
    FigureValidated figureValidated_;
    // What the aid shown serves, which a click may land on without closing it.
    QPointer<const QWidget> spotWidget_;
    QRect spotArea_;
};

} // namespace moratix

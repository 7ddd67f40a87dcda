/*
 * Sets up the app's calendar on Qt's calendar widget and converts between QDate and Date both
 * ways: a clicked day is emitted as dateChosen, and showDate selects a Date and turns to its
 * month.
 */
#include "datecalendar.h"

#include <QLocale>

namespace moratix {

DateCalendar::DateCalendar(QWidget *parent)
    : QCalendarWidget(parent)
{
    setObjectName(QStringLiteral("Calendrier"));
    setLocale(QLocale(QLocale::French, QLocale::France));
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setDateRange(QDate(1980, 1, 1), QDate(2100, 12, 31));
    connect(this, &QCalendarWidget::clicked, this, [this](QDate d) {
        emit dateChosen(Date::fromYmd(d.year(), d.month(), d.day()));
    });
}

void DateCalendar::showDate(Date date)
{
    int y, m, d;
    date.toYmd(y, m, d);
    const QDate qdate(y, m, d);
    setSelectedDate(qdate);
    // The page follows selectedDate() rather than qdate, because Qt leaves the selection unchanged
    // for a date outside the 1980–2100 range.
    setCurrentPage(selectedDate().year(), selectedDate().month());
}

} // namespace moratix

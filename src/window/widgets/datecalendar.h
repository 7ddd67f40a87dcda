#pragma once

#include "core/common/date.h"

#include <QCalendarWidget>

namespace moratix {

// Calendrier: a month calendar in French, weeks from Monday, limited to the years that a
// date field accepts (1980 to 2100).
class DateCalendar : public QCalendarWidget {
    Q_OBJECT

public:
    explicit DateCalendar(QWidget *parent = nullptr);

    // Selects the date and turns to its month.
    void showDate(Date date);

signals:
    // A click on a day.
    void dateChosen(moratix::Date date);
};

} // namespace moratix

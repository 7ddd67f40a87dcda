#pragma once

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace moratix {

// Focus that comes and goes with a message box, a menu or another window is not the user
// entering or leaving a field.
inline bool isRealFocusChange(const QFocusEvent *e)
{
    const Qt::FocusReason r = e->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason;
}

// Selects the whole text of a field being entered. Done once the event that brought the
// focus is over, since the mouse press of a click would undo it at once.
inline void selectAllOnEntry(QLineEdit *field)
{
    field->selectAll();
    QTimer::singleShot(0, field, [f = QPointer<QLineEdit>(field)] {
        if (f && f->hasFocus())
            f->selectAll();
    });
}

} // namespace moratix

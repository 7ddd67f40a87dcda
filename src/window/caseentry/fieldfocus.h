#pragma once

#include <QEvent>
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

inline void selectAllOnceIdle(QLineEdit *field)
{
    QTimer::singleShot(0, field, [f = QPointer<QLineEdit>(field)] {
        if (f && f->hasFocus())
            f->selectAll();
    });
}

// Selects the whole text of a field being entered, so that what is typed replaces it. Done
// again once the event that brought the focus is over, since a click's press would undo it
// at once.
inline void selectAllOnEntry(QLineEdit *field)
{
    field->selectAll();
    selectAllOnceIdle(field);
}

// A click that enters a field ends with a release that drops the selection made on entry:
// its press landed in the selected text, which would have been dragged had the mouse moved.
// Installed on a field that selects its text on entry, this selects it again once that
// release is over, so that the click does not leave the cursor inside the old text. The
// focus events come to `focusOwner`, the field itself unless it is the line edit of an
// editable combo box, whose focus the box keeps.
class SelectionAfterEntryClick : public QObject {
public:
    explicit SelectionAfterEntryClick(QLineEdit *field, QWidget *focusOwner = nullptr)
        : QObject(field), field_(field), focusOwner_(focusOwner ? focusOwner : field)
    {
        field->installEventFilter(this);
        if (focusOwner_ != field)
            focusOwner_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == focusOwner_) {
            if (event->type() == QEvent::FocusIn)
                clickEntering_ = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
            else if (event->type() == QEvent::FocusOut)
                clickEntering_ = false;
        }
        if (watched == field_ && event->type() == QEvent::MouseButtonRelease) {
            if (clickEntering_)
                selectAllOnceIdle(field_);
            clickEntering_ = false;
        }
        return false;
    }

private:
    QLineEdit *field_;
    QWidget *focusOwner_;
    bool clickEntering_ = false;
};

} // namespace moratix

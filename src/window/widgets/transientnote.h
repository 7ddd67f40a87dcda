#pragma once

#include <QLabel>

class QTimer;

namespace moratix {

// A line that says what was just done, where the user is looking, and goes away by itself
// a few seconds later: nothing to dismiss, and no box over the work.
class TransientNote : public QLabel {
    Q_OBJECT

public:
    explicit TransientNote(QWidget *parent = nullptr);

    // Shown for a few seconds; another note in the meantime replaces it and is shown as long.
    void say(const QString &text);

    // At least as wide as its minimum width even while empty: a menu bar sizes its corner
    // widget by its hint once, and would cut a note that comes later.
    QSize sizeHint() const override;

private:
    QTimer *fade_;
};

} // namespace moratix

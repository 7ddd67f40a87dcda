#include "transientnote.h"

#include <QTimer>

namespace moratix {

namespace {

// Long enough to be read after the eyes come back from the button.
constexpr int kShownMs = 6000;

} // namespace

TransientNote::TransientNote(QWidget *parent) : QLabel(parent), fade_(new QTimer(this))
{
    setObjectName(QStringLiteral("TransientNote"));
    fade_->setSingleShot(true);
    fade_->setInterval(kShownMs);
    connect(fade_, &QTimer::timeout, this, &QLabel::clear);
}

QSize TransientNote::sizeHint() const { return QLabel::sizeHint().expandedTo(minimumSize()); }

void TransientNote::say(const QString &text)
{
    setText(text);
    fade_->start();
}

} // namespace moratix

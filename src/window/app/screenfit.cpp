#include "screenfit.h"

#include <QWidget>

namespace moratix {

namespace {

void scaleChildren(QWidget *parent, double factor, const QWidget *keep)
{
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || w == keep)
            continue;
        const QRect g = w->geometry();
        w->setGeometry(g.x(), qRound(g.y() * factor), g.width(), qRound(g.height() * factor));
        scaleChildren(w, factor, keep);
    }
}

} // namespace

void fitToScreenHeight(QWidget *root, double factor, const QWidget *keep)
{
    if (factor >= 1.0 || factor <= 0.0)
        return;
    // Children take the font of their parent, so scaling it once at the top scales all.
    QFont font = root->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    root->setFont(font);
    root->setFixedHeight(qRound(root->height() * factor));
    scaleChildren(root, factor, keep);
}

} // namespace moratix

/*
 * Builds a small non-modal window with one line of text and an endless busy bar, shown while the
 * rates update runs.
 */
#include "ratesupdateprogress.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace moratix {

RatesUpdateProgress::RatesUpdateProgress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMajTaux"));
    setWindowTitle(QStringLiteral("Mise à jour des taux"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(text(), this));
    auto *busy = new QProgressBar(this);
    busy->setRange(0, 0); // no end known: the bar moves to and fro
    busy->setTextVisible(false);
    layout->addWidget(busy);
    setMinimumWidth(340);
}

// Static: the line can be read without an instance of the window.
QString RatesUpdateProgress::text() { return QStringLiteral("Mise à jour des taux en cours…"); }

} // namespace moratix

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace moratix {

// A modal list of rows, read only, with a button to take them and "Annuler": what is about
// to be added, shown before it is. True when the user takes them.
bool confirmRowsInDialog(QWidget *owner, const QString &title, const QString &text, const QStringList &headers,
                         const QList<QStringList> &rows, const QString &accept);

} // namespace moratix

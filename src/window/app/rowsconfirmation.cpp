/*
 * Shows a modal, read-only table of rows under a wrapped text, with an accept button and
 * "Annuler", and reports whether the user accepted. The dialog lives on the stack for its one
 * exec() call. The table's size comes from the counts of rows and headers.
 */
#include "rowsconfirmation.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace moratix {

bool confirmRowsInDialog(QWidget *owner, const QString &title, const QString &text, const QStringList &headers,
                         const QList<QStringList> &rows, const QString &accept)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("RowsConfirmation"));
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(text, &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);

    auto *table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()), &dialog);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // Nothing to do in the list: the focus stays on the buttons, Enter taking the rows.
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    // A row with more cells than headers loses the extra cells, because the inner loop stops at
    // headers.size(). A shorter row leaves its last cells empty. Example: with 3 headers, a 4-cell
    // row shows 3 cells and a 2-cell row leaves the third column blank.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < headers.size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    table->resizeColumnsToContents();
    layout->addWidget(table);

    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *take = buttons->addButton(accept, QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    take->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    dialog.resize(560, 420);
    // Escape and the close box reject, so only the accept button returns true.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace moratix

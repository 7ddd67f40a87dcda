#include "statementpreview.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>

namespace moratix {

StatementPreview::StatementPreview(QWidget *parent) : QPrintPreviewDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *buttons = new QDialogButtonBox(this);
    // The preview's layout has no margins: the button would touch the window's edges.
    buttons->setContentsMargins(8, 4, 8, 8);
    QPushButton *close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CmdFermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The preview under the dialog's own layout, the button after it.
    if (QLayout *pages = layout())
        pages->addWidget(buttons);
    // Closed, as by the button, from any of its widgets: the dialog's own handling of the key
    // left the window there.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

} // namespace moratix

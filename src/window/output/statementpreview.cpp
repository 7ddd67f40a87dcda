#include "statementpreview.h"

#include "statementclipboard.h"

#include "window/widgets/transientnote.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>

namespace moratix {

StatementPreview::StatementPreview(StatementDocument document, QWidget *parent)
    : QPrintPreviewDialog(parent), document_(std::move(document))
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    // The preview's layout has no margins: the buttons would touch the window's edges.
    row->setContentsMargins(8, 4, 8, 8);
    // Beside the buttons, where the eyes are after a click.
    note_ = new TransientNote(bottom);
    row->addWidget(note_, 1);
    auto *buttons = new QDialogButtonBox(bottom);
    QPushButton *copy = buttons->addButton(kCopyStatement, QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("CmdCopier"));
    copy->setToolTip(QStringLiteral("Ctrl+C"));
    connect(copy, &QPushButton::clicked, this, &StatementPreview::copy);
    QPushButton *close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CmdFermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(buttons);
    // The preview under the dialog's own layout, the buttons after it.
    if (QLayout *pages = layout())
        pages->addWidget(bottom);
    // Closed, as by the button, from any of its widgets: the dialog's own handling of the key
    // left the window there.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The pages hold no text to select: copying here means the statement.
    auto *copyKey = new QShortcut(QKeySequence::Copy, this);
    copyKey->setContext(Qt::WindowShortcut);
    connect(copyKey, &QShortcut::activated, this, &StatementPreview::copy);
}

void StatementPreview::copy()
{
    copyStatement(document_, *QGuiApplication::clipboard());
    note_->say(kStatementCopied);
}

} // namespace moratix

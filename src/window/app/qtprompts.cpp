#include "qtprompts.h"

#include "rowsconfirmation.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QInputDialog>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace moratix {

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::Critical: return QMessageBox::Critical;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// Over the window the user is working in: a box raised from the options dialog but owned by
// the main window handed the activation back to the main window as it closed, which took
// that for the user leaving the dialog, closed it and refused its folder a second time.
QWidget *QtPrompts::owner() const
{
    if (!parent_)
        return nullptr;
    QWidget *active = QApplication::activeWindow();
    for (QWidget *w = active; w; w = w->parentWidget())
        if (w == parent_->window())
            return active;
    return parent_;
}

void QtPrompts::message(const QString &text, PromptIcon icon)
{
    QMessageBox box(boxIcon(icon), title(), text, QMessageBox::Ok, owner());
    box.exec();
}

bool QtPrompts::question(const QString &text, PromptIcon icon)
{
    QMessageBox box(boxIcon(icon), title(), text, QMessageBox::NoButton, owner());
    QPushButton *yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<QString> QtPrompts::input(const QString &text, const QString &title, const QString &proposal)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(owner(), title, text, QLineEdit::Normal, proposal, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QString> QtPrompts::saveFileName(const QString &title, const QString &proposal, const QString &filter)
{
    const QString path = QFileDialog::getSaveFileName(owner(), title, proposal, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtPrompts::openFileName(const QString &title, const QString &filter)
{
    // A bank's export or a spreadsheet's file is among the user's documents, not in the
    // folder the program happened to be started from.
    const QString path = QFileDialog::getOpenFileName(
        owner(), title, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

bool QtPrompts::confirmRows(const QString &title, const QString &text, const QStringList &headers,
                            const QList<QStringList> &rows, const QString &accept)
{
    return confirmRowsInDialog(owner(), title, text, headers, rows, accept);
}

} // namespace moratix

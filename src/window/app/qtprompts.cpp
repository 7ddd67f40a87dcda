#include "qtprompts.h"

#include <QFileDialog>
#include <QInputDialog>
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

void QtPrompts::message(const QString &text, PromptIcon icon)
{
    QMessageBox box(boxIcon(icon), title(), text, QMessageBox::Ok, parent_);
    box.exec();
}

bool QtPrompts::question(const QString &text, PromptIcon icon)
{
    QMessageBox box(boxIcon(icon), title(), text, QMessageBox::NoButton, parent_);
    QPushButton *yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<QString> QtPrompts::input(const QString &text, const QString &title, const QString &proposal)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, title, text, QLineEdit::Normal, proposal, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QString> QtPrompts::saveFileName(const QString &title, const QString &proposal, const QString &filter)
{
    const QString path = QFileDialog::getSaveFileName(parent_, title, proposal, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace moratix

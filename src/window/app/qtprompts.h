/*
 * Implements the program's prompts with modal Qt dialogs: message and yes/no boxes, text input,
 * file dialogs and a row list. Each one opens over the window that owner() picks, and a cancelled
 * input or an empty file name comes back as no value.
 */
#pragma once

#include "core/common/prompts.h"

class QWidget;

namespace moratix {

// The program's prompts as Qt dialogs over the main window, under the title they are given.
class QtPrompts final : public Prompts {
public:
    explicit QtPrompts(const QString &title, QWidget *parent = nullptr) : Prompts(title), parent_(parent) {}
    // The parent can be given after construction. Until then, or when it is null, owner() returns
    // null and the dialogs open without a parent.
    void setParent(QWidget *parent) { parent_ = parent; }

    void message(const QString &text, PromptIcon icon) override;
    bool question(const QString &text, PromptIcon icon) override;
    std::optional<QString> input(const QString &text, const QString &title, const QString &proposal) override;
    std::optional<QString> saveFileName(const QString &title, const QString &proposal, const QString &filter) override;
    std::optional<QString> openFileName(const QString &title, const QString &filter) override;
    bool confirmRows(const QString &title, const QString &text, const QStringList &headers,
                     const QList<QStringList> &rows, const QString &accept) override;

private:
    QWidget *owner() const;

    QWidget *parent_;
};

} // namespace moratix

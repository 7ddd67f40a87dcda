#pragma once

#include "core/common/prompts.h"

class QWidget;

namespace moratix {

// The program's prompts as Qt dialogs over the main window.
class QtPrompts final : public Prompts {
public:
    explicit QtPrompts(QWidget *parent = nullptr) : parent_(parent) {}
    void setParent(QWidget *parent) { parent_ = parent; }

    void message(const QString &text, PromptIcon icon, const QString &title) override;
    bool question(const QString &text, PromptIcon icon, const QString &title) override;
    std::optional<QString> input(const QString &text, const QString &title, const QString &proposal) override;
    std::optional<QString> saveFileName(const QString &title, const QString &proposal, const QString &filter) override;

private:
    QWidget *parent_;
};

} // namespace moratix

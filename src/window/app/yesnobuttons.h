#pragma once

#include <QBoxLayout>
#include <QPushButton>
#include <utility>

namespace moratix {

// The "OUI" and "NON" buttons of the program's small prompts, right-aligned under them.
inline std::pair<QPushButton *, QPushButton *> addYesNoButtons(QWidget *dialog, QBoxLayout *layout)
{
    auto *buttons = new QHBoxLayout;
    auto *yes = new QPushButton(QStringLiteral("OUI"), dialog);
    yes->setObjectName(QStringLiteral("CmdOui"));
    auto *no = new QPushButton(QStringLiteral("NON"), dialog);
    no->setObjectName(QStringLiteral("CmdNon"));
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    return {yes, no};
}

} // namespace moratix

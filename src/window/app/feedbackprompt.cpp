#include "feedbackprompt.h"
#include "yesnobuttons.h"

#include "core/common/settings.h"
#include "core/common/settingsstore.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace moratix {

QString FeedbackDialog::message()
{
    return QStringLiteral("Votre avis nous intéresse.\n"
                          "Veuillez nous communiquer tous vos commentaires surtout s'ils sont critiques !\n"
                          "\n"
                          "Cordialement.");
}

FeedbackDialog::FeedbackDialog(SettingsStore &settings, Prompts &prompts, QString contactPage, UrlOpener openUrl,
                               QWidget *parent)
    : QDialog(parent),
      settings_(settings),
      prompts_(prompts),
      contactPage_(std::move(contactPage)),
      openUrl_(std::move(openUrl))
{
    setWindowTitle(QStringLiteral("Moratix"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    // Read-only rather than rewritten after each key: the text cannot change either way, and
    // the user can still select and copy it.
    text_ = new QPlainTextEdit(message(), this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setReadOnly(true);
    text_->setFixedHeight(text_->fontMetrics().lineSpacing() * 6);
    layout->addWidget(text_);
    noMore_ = new QCheckBox(QStringLiteral("Ne plus proposer cette option :"), this);
    noMore_->setObjectName(QStringLiteral("Check1"));
    noMore_->setLayoutDirection(Qt::RightToLeft);  // the label ends with ":", the box follows it
    layout->addWidget(noMore_, 0, Qt::AlignLeft);
    const auto [yes, no] = addYesNoButtons(this, layout);
    connect(yes, &QPushButton::clicked, this, [this] {
        openOrExplain(openUrl_, QUrl(contactPage_), prompts_);
        accept();
    });
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(480);

    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Every way out (the buttons, the close box, Escape) passes here.
void FeedbackDialog::done(int result)
{
    settings::setEndMessageOff(settings_, noMore_->isChecked());
    QDialog::done(result);
}

} // namespace moratix

/*
 * Shows the modal update offer and carries out the answer. "NON" stores the reminder box's state
 * and rejects. "OUI" either downloads and starts the installer, when UpdateAccess holds an
 * installer starter, or opens the download page through the UrlOpener. The dialog is accepted only
 * once an installer has started, so the caller learns the outcome from exec() or
 * installerStarted(). Failures are reported through Prompts rather than in the dialog.
 */
#include "updateprompt.h"
#include "yesnobuttons.h"

#include "core/common/prompts.h"
#include "core/common/settings.h"
#include "core/common/settingsstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace moratix {

QString UpdatePromptDialog::caption()
{
    return QStringLiteral("Mise à Jour du Logiciel \"Moratix\"");
}

QString UpdatePromptDialog::text()
{
    return QStringLiteral("Une nouvelle version est disponible. Voulez-vous effectuer la mise à jour ? "
                          "Cela ne prendra que quelques secondes.");
}

QString UpdatePromptDialog::failureMessage()
{
    return QStringLiteral("La mise à jour ne peut pas s'effectuer.");
}

QString UpdatePromptDialog::refusalMessage(const QString &refusal)
{
    // chopped(1) drops the final full stop of failureMessage so that the refusal follows it: "…ne
    // peut pas s'effectuer : <refusal>. Rien n'a été lancé…".
    return failureMessage().chopped(1) + QStringLiteral(" : ") + refusal
        + QStringLiteral(". Rien n'a été lancé ; vous pouvez télécharger la nouvelle version depuis le site.");
}

InstallerStarter systemInstallerStarter()
{
#ifdef Q_OS_WIN
    return [](const QString &installer) { return QProcess::startDetached(installer, {}); };
#else
    // The empty function returned here is what answerYes tests to choose the download page over
    // running an installer.
    return {};
#endif
}

UpdatePromptDialog::UpdatePromptDialog(SettingsStore &settings, Prompts &prompts, UpdateAccess access,
                                       QWidget *parent)
    : QDialog(parent), settings_(settings), prompts_(prompts), access_(std::move(access))
{
    setWindowTitle(caption());
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(text(), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    remind_ = new QCheckBox(QStringLiteral("Ne plus me le rappeler"), this);
    remind_->setObjectName(QStringLiteral("Check1"));
    layout->addWidget(remind_);
    const auto [yes, no] = addYesNoButtons(this, layout);
    connect(yes, &QPushButton::clicked, this, &UpdatePromptDialog::answerYes);
    connect(no, &QPushButton::clicked, this, &UpdatePromptDialog::answerNo);
    setMinimumWidth(420);
}

void UpdatePromptDialog::answerNo()
{
    // Each "NON" overwrites the setting with the box's state, ticked or not.
    settings::setNoUpdateOffers(settings_, remind_->isChecked());
    reject();
}

void UpdatePromptDialog::answerYes()
{
    if (access_.startInstaller) {
        runUpdate();
    } else {
        // The package manager owns the installed files: the user fetches the new package from
        // the download page, by its address when no browser opens it.
        openOrExplain(access_.openUrl, QUrl(access_.downloadPage), prompts_);
    }
    // The download-page branch never sets installerStarted_, so that path always ends in reject().
    if (installerStarted_)
        accept();
    else
        reject();
}

void UpdatePromptDialog::runUpdate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const InstallerDownload installer = fetchVerifiedInstaller(access_.site, access_.tempFolder, access_.published);
    // An empty path leaves installerStarted_ false without the starter ever being called.
    installerStarted_ = !installer.path.isEmpty() && access_.startInstaller(installer.path);
    // The wait cursor is gone before any message box below appears.
    QApplication::restoreOverrideCursor();
    // A named refusal takes precedence over the generic failure message.
    if (!installer.refusal.isEmpty())
        prompts_.message(refusalMessage(installer.refusal), PromptIcon::Exclamation);
    else if (!installerStarted_)
        prompts_.message(failureMessage(), PromptIcon::Information);
    // A running installer keeps its file; one that did not start leaves nothing behind.
    if (!installerStarted_ && !installer.path.isEmpty())
        QFile::remove(installer.path);
}

} // namespace moratix

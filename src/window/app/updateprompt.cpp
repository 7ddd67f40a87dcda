#include "updateprompt.h"
#include "yesnobuttons.h"

#include "core/common/prompts.h"
#include "core/common/settings.h"
#include "core/common/settingsstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace moratix {

namespace {

// An installer is some megabytes, far over what downloadFile accepts for rate tables; the
// bound still keeps a runaway answer from filling the disk.
constexpr qint64 kMaxInstallerBytes = 512LL * 1024 * 1024;

// Fetches the installer over HTTPS only: the digest proves the file is the published one,
// and TLS proves the digest came from the maker. The time-out is one of silence, restarted
// by every chunk, since a large file may take long on a slow line.
[[maybe_unused]] bool fetchInstaller(const SiteAccess &site, const QString &target)
{
    QFile::remove(target);
    if (!site.online)
        return false;
    const QUrl url(site.baseAddress + QStringLiteral("maj/") + kInstallerName);
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty())
        return false;

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    const int silenceMs = std::max(site.timeoutMs, 15000);
    bool failed = false;
    qint64 received = 0;
    const auto take = [&] {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (received > kMaxInstallerBytes || file.write(chunk) != chunk.size()) {
            failed = true;
            reply->abort();
        }
        silence.start(silenceMs);
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&silence, &QTimer::timeout, &loop, [&] {
        failed = true;
        reply->abort();
    });
    silence.start(silenceMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    silence.stop();
    if (!failed && reply->bytesAvailable() > 0)
        take();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = !failed && reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299
        && file.commit();
    if (!ok)
        file.cancelWriting();
    delete reply;
    return ok;
}

} // namespace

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
    settings::setNoUpdateOffers(settings_, remind_->isChecked());
    reject();
}

void UpdatePromptDialog::answerYes()
{
#ifdef Q_OS_WIN
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runUpdate();
    QApplication::restoreOverrideCursor();
    if (!ok)
        prompts_.message(failureMessage(), PromptIcon::Information);
#else
    // The package manager owns the installed files: the user fetches the new package from
    // the download page, by its address when no browser opens it.
    openOrExplain(access_.openUrl, QUrl(access_.downloadPage), prompts_);
#endif
    if (installerStarted_)
        accept();
    else
        reject();
}

#ifdef Q_OS_WIN
bool UpdatePromptDialog::runUpdate()
{
    const QString installer = QDir(access_.tempFolder).filePath(kInstallerName);
    bool ok = fetchInstaller(access_.site, installer)
        && installerDigestMatches(installer, access_.published.sha256)
        && QProcess::startDetached(installer, {});
    installerStarted_ = ok;
    // A running installer keeps its file; one that did not start leaves nothing behind.
    QFile::remove(installer);
    return ok;
}
#endif

} // namespace moratix

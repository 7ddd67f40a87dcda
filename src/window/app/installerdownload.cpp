#include "installerdownload.h"

#include "core/common/signaturecheck.h"
#include "core/rates/ratedownload.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>

namespace moratix {

namespace {

// An installer is some megabytes, far over what downloadFile accepts for rate tables; the
// bound still keeps a runaway answer from filling the disk.
constexpr qint64 kMaxInstallerBytes = 512LL * 1024 * 1024;

// Fetches the installer over HTTPS only (plain HTTP for the tests' local server alone). The
// time-out is one of silence, restarted by every chunk, since a large file may take long on
// a slow line.
bool fetchInstaller(const SiteAccess &site, const QString &target)
{
    QFile::remove(target);
    if (!site.online)
        return false;
    const QUrl url(site.baseAddress + QStringLiteral("maj/") + kInstallerName);
    const QString scheme = url.scheme().toLower();
    const bool accepted = scheme == QLatin1String("https")
        || (scheme == QLatin1String("http") && site.plainHttpAccepted);
    if (!url.isValid() || !accepted || url.host().isEmpty())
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

InstallerDownload fetchVerifiedInstaller(const SiteAccess &site, const QString &tempFolder,
                                         const PublishedVersion &published)
{
    const QDir temp(tempFolder);
    QDir().mkpath(tempFolder);
    const QString installer = temp.filePath(kInstallerName);
    const QString signatureName = signatureFileName(kInstallerName);
    InstallerDownload result;
    if (!fetchInstaller(site, installer)) {
        result.refusal = QStringLiteral("le programme d'installation n'a pas pu être téléchargé");
        return result;
    }
    SiteAccess signatureAccess = site;
    signatureAccess.signaturesRequired = false; // the signature file is what is being fetched
    // The access comes from the start-up, whose budget has long run out: the user asked now.
    signatureAccess.budget = QDeadlineTimer(QDeadlineTimer::Forever);
    QString error;
    if (!downloadFile(signatureAccess, tempFolder, signatureName, QStringLiteral("maj/") + signatureName, &error))
        result.refusal = QStringLiteral("la signature du programme d'installation est absente (%1)").arg(error);
    else if (const SignatureCheck check =
                 verifyDownloadedInstaller(installer, temp.filePath(signatureName), site.signingKey);
             !check.valid())
        result.refusal = QStringLiteral("la signature du programme d'installation est refusée : ") + check.reason;
    else if (!installerDigestMatches(installer, published.sha256))
        result.refusal = QStringLiteral("le programme d'installation n'est pas celui de la version annoncée");
    QFile::remove(temp.filePath(signatureName));
    if (result.refusal.isEmpty())
        result.path = installer;
    else
        QFile::remove(installer);
    return result;
}

} // namespace moratix

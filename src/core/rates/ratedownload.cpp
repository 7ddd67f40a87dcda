#include "ratedownload.h"

#include "downloadstop.h"
#include "rateplausibility.h"

#include "core/calc/ratecheckrecord.h"
#include "core/calc/ratetable.h"
#include "core/calc/ratetablekind.h"
#include "core/common/date.h"
#include "core/common/numberparse.h"
#include "core/common/settings.h"
#include "core/common/signaturecheck.h"
#include "core/common/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace moratix {

namespace {

// Rate tables are a few kilobytes; anything far larger is not one of them.
constexpr qint64 kMaxDownloadBytes = 1024 * 1024;

const QString kStopped = QStringLiteral("arrêté à la fermeture du programme");

struct DownloadResult {
    bool arrived = false;
    // The site could not be reached at all: the next downloads would fail the same way.
    bool unreachable = false;
    QString error;
    QByteArray signature; // the signature file's text, once it verified
    QString signedComment; // its trusted comment
};

bool isConnectionFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

DownloadResult fail(const QString &why, bool unreachable = false)
{
    DownloadResult result;
    result.unreachable = unreachable;
    result.error = why;
    return result;
}

DownloadResult download(const SiteAccess &site, const QString &folder, const QString &fileName,
                        const QString &sitePath)
{
    // A failed download must not leave the previous file to be taken for a fresh one.
    const QString target = QDir(folder).filePath(fileName);
    QFile::remove(target);
    if (!site.online)
        return fail(QStringLiteral("hors ligne"), true);

    const QUrl url(site.baseAddress + sitePath);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return fail(QStringLiteral("adresse invalide : ") + url.toString(), true);
    if (scheme == QLatin1String("http") && !site.plainHttpAccepted)
        return fail(QStringLiteral("adresse refusée, seul https est accepté : ") + url.toString(), true);
    if (site.budget.hasExpired())
        return fail(QStringLiteral("pas de réponse dans le délai"), true);
    if (site.stop && site.stop->requested())
        return fail(kStopped, true);

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());

    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    bool stopped = false;
    bool tooLarge = false;
    bool writeFailed = false;
    qint64 received = 0;
    const auto take = [&] {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (received > kMaxDownloadBytes) {
            tooLarge = true;
            reply->abort();
        } else if (file.write(chunk) != chunk.size()) {
            writeFailed = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The hard bound covers the whole exchange: a server that accepts the connection and
    // then says nothing must not hold the start-up.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // Queued from the stopping thread into this one's loop.
    if (site.stop)
        QObject::connect(site.stop, &DownloadStop::stopRequested, &loop, [&] {
            stopped = true;
            reply->abort();
        });
    const qint64 left = site.budget.remainingTime(); // -1 when there is no budget
    deadline.start(std::max(1, left < 0 ? site.timeoutMs : int(std::min<qint64>(site.timeoutMs, left))));
    // A stop asked for before the connection above was made is seen here.
    if (site.stop && site.stop->requested()) {
        stopped = true;
        reply->abort();
    }
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    if (!timedOut && !tooLarge && !writeFailed && reply->bytesAvailable() > 0)
        take();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : 0;
    DownloadResult result;
    if (stopped)
        result = fail(kStopped, true);
    else if (timedOut)
        result = fail(QStringLiteral("pas de réponse dans le délai"), true);
    else if (tooLarge)
        result = fail(QStringLiteral("fichier trop volumineux"));
    else if (writeFailed)
        result = fail(file.errorString());
    else if (status.isValid() && (code < 200 || code > 299))
        result = fail(QStringLiteral("réponse HTTP %1").arg(code));
    // A certificate the system does not trust (a hotel's portal, a proxy that reads https)
    // is shown for every file of the site alike: the site is as good as unreachable.
    else if (reply->error() == QNetworkReply::SslHandshakeFailedError)
        result = fail(QStringLiteral("connexion sécurisée impossible, certificat du site refusé (%1)")
                          .arg(reply->errorString()),
                      true);
    else if (reply->error() != QNetworkReply::NoError)
        result = fail(reply->errorString(), isConnectionFailure(reply->error()));
    else if (!status.isValid())
        result = fail(QStringLiteral("réponse sans statut HTTP"));
    else if (!file.commit())
        result = fail(file.errorString());
    else
        result.arrived = true;
    if (!result.arrived)
        file.cancelWriting();
    delete reply;
    return result;
}

// download() of sitePath and then of its signature: the file keeps its name only once the
// signature verified with the site's key. The signature file never stays.
DownloadResult downloadSigned(const SiteAccess &site, const QString &folder, const QString &fileName,
                              const QString &sitePath)
{
    DownloadResult result = download(site, folder, fileName, sitePath);
    if (!result.arrived)
        return result;
    const QDir dir(folder);
    const QString signatureName = signatureFileName(fileName);
    const DownloadResult signature = download(site, folder, signatureName, signatureFileName(sitePath));
    if (!signature.arrived)
        result = fail(QStringLiteral("signature absente : ") + signature.error, signature.unreachable);
    else if (const SignatureCheck check = verifySignedFile(dir.filePath(fileName), dir.filePath(signatureName),
                                                           site.signingKey);
             !check.valid())
        result = fail(check.reason);
    else if (QFile verified(dir.filePath(signatureName)); verified.open(QIODevice::ReadOnly)) {
        result.signature = verified.readAll();
        result.signedComment = check.trustedComment;
    }
    QFile::remove(dir.filePath(signatureName));
    if (!result.arrived)
        QFile::remove(dir.filePath(fileName));
    return result;
}

// What a downloaded table must hold to replace an installed one.
struct TableBounds {
    Date earliest;
    Date latest;
    int fewestRows = 1;
};

int rowsOf(const QStringList &lines)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const QString &l) { return !l.isEmpty(); }));
}

// Every non-empty line a real date and a number, read as the rate table reader reads them,
// dates strictly ascending within the bounds, rates plausible (isPlausibleRate), as
// many rows as the bounds ask and no more than kMaxDownloadedRows: what the shipped tables
// are. An error page, an empty body or a table cut in the middle of a line fails this.
bool isRateTableText(const QStringList &lines, const TableBounds &bounds)
{
    int rows = 0;
    Date previous;
    for (const QString &raw : lines) {
        if (raw.isEmpty())
            continue;
        QString line = raw;
        line.replace(QLatin1Char(','), QLatin1Char('.'));
        const qsizetype p = line.indexOf(QLatin1Char(';'));
        if (p < 0)
            return false;
        const std::optional<Date> date = parseDate(line.left(p));
        if (!date || date->isNull() || (rows > 0 && *date <= previous) || *date < bounds.earliest
            || bounds.latest < *date)
            return false;
        const QString rate = line.mid(p + 1);
        if (!isNumericText(rate))
            return false;
        const Decimal value = leadingDecimal(rate);
        if (!isPlausibleRate(value))
            return false;
        previous = *date;
        if (++rows > std::min(kMaxRateRows, kMaxDownloadedRows))
            return false;
    }
    return rows > 0 && rows >= bounds.fewestRows;
}

// When the maker signed the table installed at `target`: the trusted timestamp of the
// signature kept beside it when it was installed from the site. None for a table that
// came with the program, or whose kept signature is missing or does not hold with the key
// (the key changed): the first signed download then sets the mark. A table the user has
// deleted is no longer the one signed, the shipped copy stands in for it.
std::optional<qint64> installedSignatureTime(const QString &target, const SigningKey &key)
{
    QFile kept(signatureFileName(target));
    if (!QFile::exists(target) || !kept.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The reader refuses a signature file of more than a few lines: no need to read more.
    const SignatureCheck check = verifyTrustedComment(kept.read(64 * 1024), key);
    return check.valid() ? signedTimestamp(check.trustedComment) : std::nullopt;
}

QString signedDayText(qint64 secondsSince1970)
{
    return QDateTime::fromSecsSinceEpoch(secondsSince1970).toString(QStringLiteral("dd/MM/yyyy"));
}

// Installs a table downloaded with its signature, and keeps the signature beside it in
// the data folder ("FrancePart.txt.minisig") for its signed date alone: the table is
// rewritten with CR LF ends, and may be extended by later decisions, so the signature does
// not verify the installed file. A signed table older than the installed one is refused:
// a site or a network serving an old table, signature and all, would otherwise bring back
// rates since corrected, and the row count alone does not tell a correction from a replay.
// Returns why it was not installed, or nothing.
QString installSignedTable(const DownloadResult &download, const QString &source, const QString &target,
                           const SigningKey &key, Date today)
{
    if (const std::optional<qint64> installed = installedSignatureTime(target, key)) {
        const std::optional<qint64> offered = signedTimestamp(download.signedComment);
        if (!offered)
            return QStringLiteral("signature sans date, rien ne la dit plus récente que la table installée "
                                  "(signée le %1), celle en place est gardée")
                .arg(signedDayText(*installed));
        if (*offered < *installed)
            return QStringLiteral("table signée le %1, plus ancienne que la table installée (signée le %2), "
                                  "celle en place est gardée")
                .arg(signedDayText(*offered), signedDayText(*installed));
    }
    if (!installDownloadedTable(source, target, today))
        return QStringLiteral("table refusée, celle en place est gardée");
    // Written after the table: a failure here leaves an older mark, never one the
    // installed table does not have.
    QSaveFile kept(signatureFileName(target));
    if (!download.signature.isEmpty() && kept.open(QIODevice::WriteOnly)
        && kept.write(download.signature) == download.signature.size())
        kept.commit();
    return QString();
}

struct ShippedTable {
    QString fileName;
    QString sitePath;
};

QList<ShippedTable> shippedTables()
{
    QList<ShippedTable> tables;
    for (const RateTableKind &kind : RateTableKind::fixedKinds())
        if (!kind.fileName().isEmpty() && kind.ecbSeries().isEmpty())
            tables.append({kind.fileName(), QStringLiteral("taux/") + kind.fileName()});
    return tables;
}

} // namespace

QString baseAddressOf(const QString &setting, const QString &fallback)
{
    QString address = setting.trimmed();
    if (address.isEmpty())
        address = fallback;
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

QString siteBaseAddress(const SettingsStore &settings)
{
    return baseAddressOf(settings::siteAddress(settings), kDefaultSiteAddress);
}

bool downloadFile(const SiteAccess &site, const QString &folder, const QString &fileName,
                  const QString &sitePath, QString *error)
{
    const DownloadResult result = site.signaturesRequired ? downloadSigned(site, folder, fileName, sitePath)
                                                          : download(site, folder, fileName, sitePath);
    if (error)
        *error = result.error;
    return QFile::exists(QDir(folder).filePath(fileName));
}

bool installDownloadedTable(const QString &source, const QString &target, Date today)
{
    std::optional<QStringList> lines = readTextLines(source);
    if (!lines)
        return false;
    // A file saved by a Windows editor may start with the UTF-8 mark, read here as three
    // Windows-1252 characters; it would spoil the first date.
    static const QString utf8Mark = QStringLiteral("\u00EF\u00BB\u00BF");
    if (!lines->isEmpty() && lines->first().startsWith(utf8Mark))
        lines->first().remove(0, utf8Mark.size());
    TableBounds bounds;
    bounds.earliest = earliestPlausibleRateDate();
    bounds.latest = latestPlausibleRateDate(today);
    if (const std::optional<QStringList> installed = readTextLines(target))
        bounds.fewestRows = std::max(1, rowsOf(*installed));
    if (!isRateTableText(*lines, bounds))
        return false;
    return writeTextLines(target, *lines);
}

UpdateOutcome updateShippedRateTables(const SiteAccess &site, const QString &dataFolder,
                                      const QString &tempFolder, Date today)
{
    UpdateOutcome outcome;
    const QDir temp(tempFolder);
    const QDir data(dataFolder);
    QDir().mkpath(tempFolder);
    const QList<ShippedTable> tables = shippedTables();
    for (const ShippedTable &table : tables) {
        QFile::remove(temp.filePath(table.fileName));
        QFile::remove(temp.filePath(signatureFileName(table.fileName)));
    }
    for (const ShippedTable &table : tables) {
        if (outcome.siteUnreachable) {
            ++outcome.missing;
            outcome.refusals << table.fileName + QStringLiteral(" : site injoignable");
            continue;
        }
        const DownloadResult result = downloadSigned(site, tempFolder, table.fileName, table.sitePath);
        outcome.siteUnreachable = result.unreachable;
        const QString fetched = temp.filePath(table.fileName);
        if (!result.arrived) {
            ++outcome.missing;
            outcome.refusals << table.fileName + QStringLiteral(" : ") + result.error;
        } else if (const QString refusal = installSignedTable(result, fetched, data.filePath(table.fileName),
                                                                site.signingKey, today);
                   refusal.isEmpty()) {
            ++outcome.installed;
            recordRateCheck(dataFolder, data.filePath(table.fileName), today);
        } else {
            ++outcome.missing;
            outcome.refusals << table.fileName + QStringLiteral(" : ") + refusal;
        }
        QFile::remove(fetched);
    }
    return outcome;
}

bool siteReachable(const SiteAccess &site, const QString &tempFolder)
{
    QDir().mkpath(tempFolder);
    const QString marker = QStringLiteral("version.txt");
    const bool arrived = download(site, tempFolder, marker, QStringLiteral("version/") + marker).arrived;
    QFile::remove(QDir(tempFolder).filePath(marker));
    return arrived;
}

} // namespace moratix

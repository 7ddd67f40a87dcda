/*
 * Finds out whether the maker's site publishes another version, and checks a downloaded installer
 * against the published digest. newerVersionOffered first requires the stored setting text "0"
 * (versionCheckWanted). fetchNewerVersion then downloads version.txt through downloadFile, reads
 * it and deletes it, and parseVersionFile turns its lines into a PublishedVersion.
 * installerDigestMatches hashes a file with SHA-256 and compares the result with such a digest.
 */
#include "versioncheck.h"

#include "core/common/settingsstore.h"
#include "core/common/settingstable.h"
#include "core/rates/ratedownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace moratix {

namespace {

const QString kVersionFile = QStringLiteral("version.txt");

bool isSha256Hex(const QString &text)
{
    // Anchored at both ends, so only exactly 64 hex digits pass, with no surrounding spaces.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return hex.match(text).hasMatch();
}

} // namespace

QString makerDownloadPage(const SettingsStore &settings)
{
    return siteBaseAddress(settings) + QStringLiteral("telechargement.html");
}

QString makerContactPage(const SettingsStore &settings)
{
    return siteBaseAddress(settings) + QStringLiteral("contact.html");
}

std::optional<PublishedVersion> parseVersionFile(const QStringList &lines)
{
    if (lines.isEmpty())
        return std::nullopt;
    // A byte order mark or CR line ends from an editor on the site must not make every
    // version look new.
    QString first = lines.first().trimmed();
    if (first.startsWith(QChar(0xFEFF)))
        first = first.mid(1).trimmed();
    static const QRegularExpression version(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
    // Only three dot-separated digit groups are accepted: "2.10.4" passes, while "2.10" or the
    // first line of an HTML page does not.
    if (!version.match(first).hasMatch())
        return std::nullopt;

    PublishedVersion published;
    published.version = first;
    if (lines.size() > 1) {
        // simplified() collapses runs of whitespace, so "SHA256   ABC…" still splits into exactly
        // two words; any other word count leaves sha256 empty.
        const QStringList words = lines.at(1).simplified().split(QLatin1Char(' '));
        if (words.size() == 2 && words.at(0).compare(QLatin1String("sha256"), Qt::CaseInsensitive) == 0
            && isSha256Hex(words.at(1)))
            published.sha256 = words.at(1).toLower();
    }
    return published;
}

bool versionCheckWanted(const SettingsStore &settings)
{
    // The stored text itself, not its value when missing: a store the start-up has not
    // filled never makes the program reach for the network on its own.
    return settings.read(settingName(Setting::NoUpdateOffers)) == QLatin1String("0");
}

bool newerVersionOffered(const SettingsStore &settings, const SiteAccess &site, const QString &tempFolder,
                         const QString &ourVersion, PublishedVersion *found)
{
    if (!versionCheckWanted(settings))
        return false;
    const std::optional<PublishedVersion> published = fetchNewerVersion(site, tempFolder, ourVersion);
    if (!published)
        return false;
    if (found)
        *found = *published;
    return true;
}

std::optional<PublishedVersion> fetchNewerVersion(const SiteAccess &site, const QString &tempFolder,
                                                  const QString &ourVersion)
{
    if (!site.online)
        return std::nullopt;
    if (!downloadFile(site, tempFolder, kVersionFile, QStringLiteral("version/") + kVersionFile))
        return std::nullopt;

    const QString path = QDir(tempFolder).filePath(kVersionFile);
    QStringList lines;
    QFile file(path);
    // A file that cannot be opened leaves lines empty, which parseVersionFile rejects; the file is
    // removed either way.
    if (file.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    file.close();
    QFile::remove(path);

    const std::optional<PublishedVersion> published = parseVersionFile(lines);
    // This is a plain text comparison: any version other than ours counts, whether it is higher or
    // lower.
    if (!published || published->version == ourVersion)
        return std::nullopt;
    return published;
}

bool installerDigestMatches(const QString &file, const QString &sha256Hex)
{
    const QString expected = sha256Hex.trimmed();
    if (!isSha256Hex(expected))
        return false;
    QFile installer(file);
    if (!installer.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the whole device and returns false when it cannot.
    if (!hash.addData(&installer))
        return false;
    // toHex() produces lower-case digits, hence the lowering of the expected text.
    return QString::fromLatin1(hash.result().toHex()) == expected.toLower();
}

} // namespace moratix

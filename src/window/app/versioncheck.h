#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace moratix {

class SettingsStore;
struct SiteAccess;

// What the maker's site publishes in "version/version.txt": the first line is the version
// text "major.minor.revision", the second "sha256 <hex>", the digest of the Windows installer.
struct PublishedVersion {
    QString version;
    QString sha256;  // lower-case hex; empty when the file gives none or a malformed one
};

// The maker's download and contact pages on its site (setting AdresseSite or the default).
QString makerDownloadPage(const SettingsStore &settings);
QString makerContactPage(const SettingsStore &settings);

// No value unless the first line is a version text; an error page served with status 200
// must not pass for a newer version. A missing or malformed digest line leaves sha256 empty,
// which no installer can match.
std::optional<PublishedVersion> parseVersionFile(const QStringList &lines);

// Whether the settings ask for the start-up offer of a newer version (Maj is "0").
bool versionCheckWanted(const SettingsStore &settings);

// Downloads "version/version.txt" into the temporary folder, reads it and deletes it: what
// it publishes when it names another version than ourVersion. Nothing when offline.
std::optional<PublishedVersion> fetchNewerVersion(const SiteAccess &site, const QString &tempFolder,
                                                  const QString &ourVersion);

// The start-up offer of a newer version: only when the setting Maj is "0" and the site is
// online. Downloads "version/version.txt" into the temporary folder, reads it and deletes it;
// true when its version differs from ourVersion, `found` then holding what was published.
bool newerVersionOffered(const SettingsStore &settings, const SiteAccess &site, const QString &tempFolder,
                         const QString &ourVersion, PublishedVersion *found);

// Whether the SHA-256 of `file` equals the published hex digest (case ignored). A missing file
// or an empty or malformed digest never matches, so a downloaded installer is never run
// unchecked.
bool installerDigestMatches(const QString &file, const QString &sha256Hex);

} // namespace moratix

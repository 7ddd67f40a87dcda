#pragma once

#include "versioncheck.h"

#include <QString>

namespace moratix {

struct SiteAccess;

// The installer's name in the site folder "maj/" and in the temporary folder.
inline const QString kInstallerName = QStringLiteral("MAJ_Moratix.exe");

// The installer of a newer version, fetched and checked: `path` is set only when it may be
// run, `refusal` (in French) tells why not otherwise.
struct InstallerDownload {
    QString path;
    QString refusal;
};

// Fetches "maj/" + kInstallerName and its minisign signature beside it into the temporary
// folder. The installer is kept only when the signature holds with the site's signing key
// (verifyDownloadedInstaller) and its SHA-256 is the one the signed version file published:
// the signature proves the maker made it, the digest that it is this version's and not an
// older installer signed as well. Anything refused is deleted; the signature file never
// stays. Over https only, unless the access accepts plain HTTP (the tests' local server).
InstallerDownload fetchVerifiedInstaller(const SiteAccess &site, const QString &tempFolder,
                                         const PublishedVersion &published);

} // namespace moratix

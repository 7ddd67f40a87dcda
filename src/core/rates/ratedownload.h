#pragma once

#include "core/common/date.h"
#include "core/common/releasekey.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

namespace moratix {

class DownloadStop;
class SettingsStore;

// The maker's site until it has an address of its own: the .invalid domain never resolves,
// so every download fails at once and cleanly.
inline const QString kDefaultSiteAddress = QStringLiteral("https://moratix.invalid/");

// Where downloads come from. Each download is aborted after `timeoutMs`, connection and
// transfer together. With `online` false (the start-up connectivity test failed) nothing
// is fetched at all. Only https is used: a table or an installer fetched in plain HTTP
// could be replaced on the way. The tests' local server alone speaks plain HTTP, and says
// so with `plainHttpAccepted`; the program never sets it. `budget` bounds every download
// made with this access together: once it has run out, none is tried. `stop`, when given,
// ends them from another thread, the one under way aborted. What is downloaded from our
// site is taken only with a signature of `signingKey`, the release key unless a test gives
// its own: https alone would still take a file replaced on the site itself. A central
// bank's data service signs nothing: its answers come with `signaturesRequired` false and
// are judged by what they hold.
struct SiteAccess {
    QString baseAddress;
    int timeoutMs = 2500;
    bool online = true;
    bool plainHttpAccepted = false;
    QDeadlineTimer budget{QDeadlineTimer::Forever};
    const DownloadStop *stop = nullptr;
    SigningKey signingKey = releaseSigningKey();
    bool signaturesRequired = true;
};

// The base address a setting names: trimmed, `fallback` when blank, always ending with "/".
QString baseAddressOf(const QString &setting, const QString &fallback);

// The setting AdresseSite, or the default, always ending with "/".
QString siteBaseAddress(const SettingsStore &settings);

// Fetches base address + sitePath into folder/fileName with one HTTP GET, then, when the
// access requires signatures, its minisign signature, sitePath + ".minisig", with another. Whatever was there before is deleted
// first; the body goes into a temporary file of the same folder that takes the name only
// once the transfer completed with a 2xx status, so the name never holds part of a file.
// Bodies over 1 MB are refused. The file is kept only if the signature verifies with the
// site's signing key; the signature file is not kept. Returns whether the file now exists;
// on failure `error` tells why, in French. Runs a local event loop: needs a
// QCoreApplication, no GUI.
bool downloadFile(const SiteAccess &site, const QString &folder, const QString &fileName,
                  const QString &sitePath, QString *error = nullptr);

// Replaces `target` by the downloaded table `source` (LF or CR LF line ends), written with
// CR LF ends. Only a plausible rate table is installed: every non-empty line a date and a
// rate, dates strictly ascending between 01/01/1900 and one year after `today`, rates
// between -10 and 100 %, at least one row and at most kMaxDownloadedRows, and no fewer rows
// than the table it replaces (a download never shortens the history). Anything else (an
// error page, an empty or cut file, a table of another kind) leaves the target as it was.
// Returns whether it installed.
bool installDownloadedTable(const QString &source, const QString &target, Date today);

constexpr int kMaxDownloadedRows = 5000;

struct UpdateOutcome {
    int installed = 0;             // tables installed from the site
    int missing = 0;               // tables not installed: one "*" each on the rates frame
    bool siteUnreachable = false;  // a download could not connect or timed out
    QStringList refusals;          // one line per table not installed: its file and why
};

// The refresh of the maker's tables, the file of every fixed kind of table the ECB does not
// publish (refreshEcbTable takes those), in the order of RateTableKind::fixedKinds: each is
// downloaded with its signature from the site's "taux/" folder into the temporary folder
// and installed into the data folder. A table without a valid signature is not installed:
// the installed one stays. Nor is a table signed before the one installed from the site (a
// replay of an old table and its genuine signature): the signature of every table installed
// is kept beside it in the data folder, "FrancePart.txt.minisig", for its trusted
// timestamp. Once the site proved
// unreachable the remaining tables are not tried, so an update without network waits for
// one time-out at most.
UpdateOutcome updateShippedRateTables(const SiteAccess &site, const QString &dataFolder,
                                      const QString &tempFolder, Date today);

// The start-up connectivity test: downloads the small file "version/version.txt" into the
// temporary folder, deletes it and tells whether it arrived. Nothing of it is read, so its
// signature is not asked for: the version check that reads it goes through downloadFile.
bool siteReachable(const SiteAccess &site, const QString &tempFolder);

} // namespace moratix

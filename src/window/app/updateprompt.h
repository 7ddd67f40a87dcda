#pragma once

#include "installerdownload.h"
#include "urlopener.h"
#include "versioncheck.h"
#include "core/rates/ratedownload.h"

#include <QDialog>

#include <functional>

class QCheckBox;

namespace moratix {

class Prompts;
class SettingsStore;

// Starts a checked installer, detached from the program; false when it did not start.
using InstallerStarter = std::function<bool(const QString &installer)>;

// On Windows the program installs its own updates; elsewhere its package manager does, and
// there is nothing to start.
InstallerStarter systemInstallerStarter();

// Everything the update needs from the program.
struct UpdateAccess {
    SiteAccess site;
    QString tempFolder;
    PublishedVersion published;          // from newerVersionOffered()
    QString downloadPage;                // the maker's download page
    UrlOpener openUrl = desktopUrlOpener();
    InstallerStarter startInstaller = systemInstallerStarter();
};

// The update prompt shown at start-up when the site publishes another version. With an
// installer starter (Windows) "OUI" fetches the installer and starts it only once its
// signature and digest are checked (fetchVerifiedInstaller), and says why when it does not;
// without one the program comes with its package, so "OUI" opens the download page.
class UpdatePromptDialog : public QDialog {
    Q_OBJECT
public:
    UpdatePromptDialog(SettingsStore &settings, Prompts &prompts, UpdateAccess access,
                       QWidget *parent = nullptr);

    static QString caption();
    static QString text();
    static QString failureMessage();
    // failureMessage with what refused the installer.
    static QString refusalMessage(const QString &refusal);

    // True once an installer was started: the host must then end at once, without its
    // shut-down, so that the installer can replace the program.
    bool installerStarted() const { return installerStarted_; }

private:
    void answerNo();
    void answerYes();
    void runUpdate();

    SettingsStore &settings_;
    Prompts &prompts_;
    UpdateAccess access_;
    QCheckBox *remind_ = nullptr;
    bool installerStarted_ = false;
};

} // namespace moratix

#pragma once

#include "urlopener.h"
#include "versioncheck.h"
#include "core/rates/ratedownload.h"

#include <QDialog>

class QCheckBox;

namespace moratix {

class Prompts;
class SettingsStore;

// Everything the update needs from the program.
struct UpdateAccess {
    SiteAccess site;
    QString tempFolder;
    PublishedVersion published;          // from newerVersionOffered()
    QString downloadPage;                // the maker's download page
    UrlOpener openUrl = desktopUrlOpener();
};

// The installer's name in the site folder "maj/" and in the temporary folder.
inline const QString kInstallerName = QStringLiteral("MAJ_Moratix.exe");

// The update prompt shown at start-up when the site publishes another version. On Windows
// "OUI" fetches the installer over HTTPS and starts it only when its SHA-256 is the published
// one; elsewhere the program comes with its package, so "OUI" opens the download page.
class UpdatePromptDialog : public QDialog {
    Q_OBJECT
public:
    UpdatePromptDialog(SettingsStore &settings, Prompts &prompts, UpdateAccess access,
                       QWidget *parent = nullptr);

    static QString caption();
    static QString text();
    static QString failureMessage();

    // True once an installer was started: the host must then end at once, without its
    // shut-down, so that the installer can replace the program.
    bool installerStarted() const { return installerStarted_; }

private:
    void answerNo();
    void answerYes();
#ifdef Q_OS_WIN
    bool runUpdate();
#endif

    SettingsStore &settings_;
    Prompts &prompts_;
    UpdateAccess access_;
    QCheckBox *remind_ = nullptr;
    bool installerStarted_ = false;
};

} // namespace moratix

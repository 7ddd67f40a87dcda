#include "mainwindow.h"
#include "startup.h"
#include "updateprompt.h"
#include "urlopener.h"
#include "versioncheck.h"
#include "qtprompts.h"

#include "common/clock.h"
#include "common/datafolderlock.h"
#include "common/settings.h"
#include "common/settingsstore.h"
#include "rates/ratedownload.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Moratix"));
    QApplication::setOrganizationName(QStringLiteral("Moratix"));

    moratix::QtPrompts prompts;
    moratix::SettingsStore settings;
    moratix::SystemClock clock;
    // --data-dir DIR puts the data folder elsewhere (a test, a second firm).
    QString dataFolder = moratix::defaultDataFolder();
    const QStringList arguments = QApplication::arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--data-dir"));
    if (option > 0 && option + 1 < arguments.size())
        dataFolder = arguments.at(option + 1);
    const moratix::DataFolders folders{dataFolder, moratix::defaultShippedFolder()};
    // Before anything is written there: the window already open on the folder may be
    // writing the same files.
    moratix::DataFolderLock folderLock(dataFolder);
    const moratix::DataFolderLock::Outcome held = folderLock.acquire();
    if (held == moratix::DataFolderLock::Outcome::HeldElsewhere
        || held == moratix::DataFolderLock::Outcome::HeldElsewhereSilent) {
        prompts.message(moratix::secondStartMessage(held, dataFolder), moratix::PromptIcon::Information,
                        moratix::MainWindow::applicationTitle());
        return 0;
    }
    moratix::installShippedFiles(folders);
    moratix::writeFirstRunSettings(settings);

    // The maker's site: a short connectivity test, then the shipped tables refreshed when
    // the settings ask for it. Each missing piece puts a "*" on the rate frame.
    moratix::SiteAccess site{moratix::siteBaseAddress(settings)};
    const QString temp = folders.dataFile(QStringLiteral("temp"));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    site.online = moratix::siteReachable(site, temp);
    QString marks = site.online ? QString() : QStringLiteral("*");
    if (moratix::settings::rateUpdateFlag(settings) && site.online)
        marks += QString(moratix::UpdateShippedRateTables(site, folders.data, temp, clock.today()).missing, QLatin1Char('*'));
    QGuiApplication::restoreOverrideCursor();

    moratix::MainWindow window({prompts, settings, clock, folders, marks});
    if (window.startUpFailed())
        return 1;
    prompts.setParent(&window);
    window.show();
    QObject::connect(&folderLock, &moratix::DataFolderLock::secondStartRefused, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    });

    // A newer version is offered once the window stands; an installer started by the
    // offer replaces the program, which then ends at once.
    moratix::PublishedVersion published;
    if (moratix::newerVersionOffered(settings, site, temp, moratix::versionText(), &published)) {
        moratix::UpdateAccess access{site, temp, published, moratix::makerDownloadPage(settings),
                                     moratix::desktopUrlOpener(), moratix::MainWindow::applicationTitle()};
        moratix::UpdatePromptDialog offer(settings, prompts, access, &window);
        offer.exec();
        if (offer.installerStarted())
            return 0;
    }
    return app.exec();
}

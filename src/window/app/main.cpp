#include "mainwindow.h"
#include "window/rates/rateframe.h"
#include "startup.h"
#include "startupnetwork.h"
#include "updateprompt.h"
#include "urlopener.h"
#include "versioncheck.h"
#include "qtfrench.h"
#include "qtprompts.h"

#include "core/common/applicationtitle.h"
#include "core/common/clock.h"
#include "core/common/datafolderlock.h"
#include "core/common/processend.h"
#include "core/common/runningprogrammark.h"
#include "core/common/settingsstore.h"

#include <QApplication>
#include <QGuiApplication>

namespace {

int runProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Moratix"));
    QApplication::setOrganizationName(QStringLiteral("Moratix"));
    moratix::installQtFrenchTexts(app);

    moratix::QtPrompts prompts(moratix::applicationTitle());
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
        prompts.message(moratix::secondStartMessage(held, dataFolder), moratix::PromptIcon::Information);
        return 0;
    }
    moratix::installShippedFiles(folders);
    moratix::writeFirstRunSettings(settings);

    moratix::MainWindow window({prompts, settings, clock, folders, QString()});
    if (window.startUpFailed())
        return 1;
    prompts.setParent(&window);
    window.show();
    QObject::connect(&folderLock, &moratix::DataFolderLock::secondStartRefused, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    });

    // The maker's site, behind the window already shown: a short connectivity test, the
    // shipped tables refreshed when the settings ask for it, and the version check. Each
    // missing piece puts a "*" on the rate frame; tables that arrived replace the one in
    // use; a newer version is offered, and an installer started by the offer replaces the
    // program, which then ends at once.
    const QString temp = folders.tempFolder();
    moratix::StartUpNetwork network(moratix::startUpNetworkJob(settings, folders, clock.today()));
    QObject::connect(&network, &moratix::StartUpNetwork::finished, &window,
                     [&](const moratix::StartUpNetworkResult &result) {
                         window.setRateFrameMarks(result.marks);
                         window.setStartUpRefreshRunning(false);
                         if (result.tablesInstalled > 0)
                             window.rateFrame()->takeUpdatedTables();
                         if (!result.newerVersion)
                             return;
                         moratix::UpdateAccess access{result.site, temp, *result.newerVersion,
                                                      moratix::makerDownloadPage(settings),
                                                      moratix::desktopUrlOpener()};
                         moratix::UpdatePromptDialog offer(settings, prompts, access, &window);
                         offer.exec();
                         if (offer.installerStarted())
                             QCoreApplication::exit(0);
                     });
    window.setStartUpRefreshRunning(true);
    network.start();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const moratix::RunningProgramMark running;
    const int status = runProgram(argc, argv);
    // The case, the settings and the lock are written or released by now.
    moratix::endProcessNow(status);
}

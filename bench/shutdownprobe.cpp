#include "shutdownprobe.h"

#include "window/app/mainwindow.h"
#include "window/app/startupnetwork.h"
#include "core/common/clock.h"
#include "core/common/settingsstore.h"

#include "../tests/support/scriptedprompts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <cstdio>

namespace moratix::bench {

int runShutDownProbe()
{
    // Takes connections and never answers: the site's requests wait for their time-out.
    QTcpServer silentSite;
    if (!silentSite.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "shut-down probe: no local port to listen on\n");
        return 1;
    }
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    settings.write(QStringLiteral("MessageFin"), QStringLiteral("1")); // no feedback prompt at closing
    settings.write(QStringLiteral("MajTaux"), QStringLiteral("1"));
    settings.write(QStringLiteral("AdresseSite"), QStringLiteral("https://127.0.0.1:%1/").arg(silentSite.serverPort()));
    FixedClock clock(Date::fromYmd(2026, 12, 13));
    const DataFolders folders{dir.filePath(QStringLiteral("data")), QStringLiteral(MORATIX_SHIPPED_RATES)};
    installShippedFiles(folders);

    // As in main(): the window first, the site's work after it, so that it ends first.
    test::ScriptedPrompts prompts; // the missing letterhead's message is answered at once
    MainWindow window({prompts, settings, clock, folders, QString()});
    window.show();
    StartUpNetwork network(startUpNetworkJob(settings, folders, clock.today()));
    network.start();
    const QDeadlineTimer connected(2000);
    while (!silentSite.hasPendingConnections() && !connected.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!silentSite.hasPendingConnections()) {
        std::fprintf(stderr, "shut-down probe: the start-up never reached the site\n");
        return 1;
    }

    std::printf("closing\n");
    std::fflush(stdout);
    window.close();
    QApplication::processEvents();
    return 0;
}

} // namespace moratix::bench

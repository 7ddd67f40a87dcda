#include "mainwindow.h"
#include "qtprompts.h"

#include "common/clock.h"
#include "common/settingsstore.h"

#include <QApplication>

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

    moratix::MainWindow window({prompts, settings, clock, folders});
    prompts.setParent(&window);
    window.show();
    return app.exec();
}

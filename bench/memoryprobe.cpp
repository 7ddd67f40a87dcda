/*
 * Runs in the memory probe process: it sets up a temporary data folder holding only the largest
 * case, opens the main window, chooses that case, runs a calculation shown on screen and prints
 * the process's peak resident memory. Reading /proc/self/status in this same process after the
 * preview is drawn means the figure covers the window, the case and the statement together.
 */
#include "memoryprobe.h"

#include "benchcases.h"

#include "window/app/casescontroller.h"
#include "window/app/mainwindow.h"
#include "core/casefiles/casefilewriter.h"
#include "core/common/clock.h"
#include "core/common/settingsstore.h"

#include "../tests/support/scriptedprompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace moratix::bench {

namespace {

// Returns the rest of the first /proc/self/status line starting with key, trimmed, e.g. "VmHWM:
// 123456 kB" gives "123456 kB"; empty when the file cannot be opened or no line matches.
QString statusLine(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return QString::fromLatin1(line.mid(qstrlen(key))).trimmed();
    return {};
}

} // namespace

int runMemoryProbe()
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    settings.write(QStringLiteral("MessageFin"), QStringLiteral("1"));
    FixedClock clock(Date::fromYmd(2026, 12, 13));
    const DataFolders folders{dir.filePath(QStringLiteral("data")), QStringLiteral(MORATIX_SHIPPED_RATES)};
    installShippedFiles(folders);
    const QString cases = folders.dataFile(QStringLiteral("Dossiers"));
    QDir().mkpath(cases);
    CaseData big = largestCase();
    big.name = QStringLiteral("Grand");
    saveCaseFile(cases, QStringLiteral("Grand.dos"), big);

    test::ScriptedPrompts prompts; // the missing letterhead's message only
    MainWindow window({prompts, settings, clock, folders, QString()});
    window.show();
    QApplication::processEvents();
    // The folder holds only Grand.dos, so index 0 chooses it.
    window.cases()->choose(0);
    window.runCalculation(OutputMode::Display);
    QApplication::processEvents();

    QWidget *preview = nullptr;
    // The preview is taken to be any other visible top-level widget; if there are several, the
    // last one listed wins.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible())
            preview = w;
    if (!preview) {
        // The message adds the scripted prompts' verify() text to the reason.
        std::fprintf(stderr, "memory probe: no statement shown (%s)\n", qPrintable(prompts.verify()));
        return 1;
    }
    // Repainting before reading the peak makes drawing the page part of what is measured.
    preview->repaint();
    QApplication::processEvents();
    // VmHWM is the resident high-water mark, so it holds the peak reached at any point of the run,
    // not only the current size.
    std::printf("%s\n", qPrintable(statusLine("VmHWM:")));
    return 0;
}

} // namespace moratix::bench

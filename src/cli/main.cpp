#include "calculator.h"
#include "clioptions.h"
#include "standardoutput.h"

#include "core/common/datafolders.h"
#include "core/common/runningprogrammark.h"

#include <QGuiApplication>
#include <memory>

using namespace moratix::cli;

// Only a PDF needs the painting machinery. Without a display on Linux it is drawn offscreen;
// Windows' own platform needs no display, and its offscreen one finds no fonts at all.
bool wantsPdf(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--pdf") == 0)
            return true;
    return false;
}

int main(int argc, char *argv[])
{
    const moratix::RunningProgramMark running;
    // Qt's own lines (the runtime folder, the offscreen display, a file it could not open)
    // are English and say nothing a user can act on: moratix-calc says each failure itself.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    std::unique_ptr<QCoreApplication> app;
    if (wantsPdf(argc, argv)) {
#ifndef Q_OS_WIN
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const ParsedOptions parsed = parseOptions(QCoreApplication::arguments());
    if (!parsed.options) {
        writeStandardOutput(stderr, (parsed.error + QLatin1Char('\n')).toUtf8());
        writeStandardOutput(stderr, usageText().toUtf8());
        return ExitUsage;
    }
    if (parsed.options->help) {
        writeStandardOutput(stdout, usageText().toUtf8());
        return ExitDone;
    }
    const CalculatorResult result = runCalculator(*parsed.options, moratix::defaultShippedFolder());
    for (const QString &e : result.errors)
        writeStandardOutput(stderr, (e + QLatin1Char('\n')).toUtf8());
    writeStandardOutput(stdout, result.output);
    return result.status;
}

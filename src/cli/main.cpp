#include "calculator.h"
#include "clioptions.h"

#include "common/datafolders.h"

#include <QCoreApplication>
#include <cstdio>

using namespace moratix::cli;

namespace {

void print(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const ParsedOptions parsed = parseOptions(QCoreApplication::arguments());
    if (!parsed.options) {
        print(stderr, (parsed.error + QLatin1Char('\n')).toUtf8());
        print(stderr, usageText().toUtf8());
        return ExitUsage;
    }
    if (parsed.options->help) {
        print(stdout, usageText().toUtf8());
        return ExitDone;
    }
    const CalculatorResult result = runCalculator(*parsed.options, moratix::defaultShippedFolder());
    for (const QString &e : result.errors)
        print(stderr, (e + QLatin1Char('\n')).toUtf8());
    print(stdout, result.output);
    return result.status;
}

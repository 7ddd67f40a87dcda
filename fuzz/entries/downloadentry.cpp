#include "fuzzentries.h"
#include "fuzzscratch.h"

#include "calc/ratetable.h"
#include "common/date.h"
#include "common/numberparse.h"
#include "common/textfile.h"
#include "rates/ratedownload.h"

#include <cmath>

namespace moratix::fuzz {

namespace {

const QByteArray kInstalledTable = "01/01/2020;0,87\r\n01/07/2020;0,84\r\n";

// What a table installed in the data folder must be: CR LF lines, every non-empty one a
// date and a finite rate, dates strictly ascending, at least one row.
QString invalidTable(const QByteArray &bytes)
{
    if (bytes.isEmpty() || !bytes.endsWith("\r\n"))
        return QStringLiteral("the installed table does not end with CR LF");
    if (bytes.count('\n') != bytes.count("\r\n"))
        return QStringLiteral("the installed table has a line not ended by CR LF");
    const std::optional<QStringList> lines = readTextLines(scratchPath(QStringLiteral("installed.txt")));
    if (!lines)
        return QStringLiteral("the installed table cannot be read");
    int rows = 0;
    Date previous;
    for (const QString &line : *lines) {
        if (line.isEmpty())
            continue;
        const qsizetype p = line.indexOf(QLatin1Char(';'));
        const std::optional<Date> date = p < 0 ? std::nullopt : parseDate(line.left(p));
        if (!date)
            return QStringLiteral("the installed table has a line without a date: ") + line.left(60);
        if (rows > 0 && *date <= previous)
            return QStringLiteral("the installed table's dates are not ascending at ") + line.left(60);
        const QString rate = line.mid(p + 1);
        if (!isNumericText(rate) || !std::isfinite(static_cast<float>(leadingNumberFrench(rate))))
            return QStringLiteral("the installed table has a rate that is not one: ") + line.left(60);
        previous = *date;
        ++rows;
    }
    if (rows == 0)
        return QStringLiteral("the installed table has no row");
    if (parseRateTable(*lines).rows.size() != static_cast<std::size_t>(rows))
        return QStringLiteral("the installed table does not read into one row per line");
    return QString();
}

} // namespace

QString fuzzDownloadedTable(const uint8_t *data, std::size_t size)
{
    const QString source = scratchPath(QStringLiteral("downloaded.txt"));
    const QString target = scratchPath(QStringLiteral("installed.txt"));
    if (!writeRawFile(source, inputBytes(data, size)) || !writeRawFile(target, kInstalledTable))
        return QString();
    const bool installed = InstallDownloadedTable(source, target);
    const QByteArray after = readRawFile(target);
    if (!installed)
        return after == kInstalledTable ? QString() : QStringLiteral("a refused table changed the target");
    return invalidTable(after);
}

} // namespace moratix::fuzz

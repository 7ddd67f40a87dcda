#include "fuzzentries.h"
#include "fuzzscratch.h"

#include "core/calc/ratetable.h"
#include "core/common/numberparse.h"
#include "core/common/textfile.h"
#include "core/rates/ratedownload.h"

#include <cmath>

namespace moratix::fuzz {

namespace {

const QByteArray kInstalledTable = "01/01/2020;0,87\r\n01/07/2020;0,84\r\n";

// What a table installed in the data folder must be: CR LF lines that the rate table
// reader takes for one dated row each, with a finite rate, in strictly ascending order, and
// at least one.
QString invalidTable(const QByteArray &bytes)
{
    if (bytes.isEmpty() || !bytes.endsWith("\r\n"))
        return QStringLiteral("the installed table does not end with CR LF");
    if (bytes.count('\n') != bytes.count("\r\n"))
        return QStringLiteral("the installed table has a line not ended by CR LF");
    const std::optional<QStringList> lines = readTextLines(scratchPath(QStringLiteral("installed.txt")));
    if (!lines)
        return QStringLiteral("the installed table cannot be read");
    QStringList rowLines;
    for (const QString &line : *lines)
        if (!line.isEmpty())
            rowLines << line;
    const RateTable table = parseRateTable(rowLines);
    if (table.rows.empty())
        return QStringLiteral("the installed table has no row");
    if (table.rows.size() != static_cast<std::size_t>(rowLines.size()))
        return QStringLiteral("the installed table does not read into one row per line");
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const RatePeriod &row = table.rows[i];
        const QString &line = rowLines[static_cast<qsizetype>(i)];
        if (row.start.isNull())
            return QStringLiteral("the installed table has a line without a date: ") + line.left(60);
        if (i > 0 && row.start <= table.rows[i - 1].start)
            return QStringLiteral("the installed table's dates are not ascending at ") + line.left(60);
        if (!isNumericText(line.mid(line.indexOf(QLatin1Char(';')) + 1)) || !row.rate.isValid())
            return QStringLiteral("the installed table has a rate that is not one: ") + line.left(60);
    }
    return QString();
}

} // namespace

QString fuzzDownloadedTable(const uint8_t *data, std::size_t size)
{
    const QString source = scratchPath(QStringLiteral("downloaded.txt"));
    const QString target = scratchPath(QStringLiteral("installed.txt"));
    if (!writeRawFile(source, inputBytes(data, size)) || !writeRawFile(target, kInstalledTable))
        return QString();
    // A fixed day, so that an input found once is found again whatever the date.
    const bool installed = installDownloadedTable(source, target, Date::fromYmd(2026, 12, 13));
    const QByteArray after = readRawFile(target);
    if (!installed)
        return after == kInstalledTable ? QString() : QStringLiteral("a refused table changed the target");
    return invalidTable(after);
}

} // namespace moratix::fuzz

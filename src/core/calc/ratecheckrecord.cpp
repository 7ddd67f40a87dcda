/*
 * Reads and writes the record of rate checks as lines of three semicolon-separated fields: file
 * name, check day, newest row start. fromLines fills the map keyed by trimmed file name, and
 * lines() writes it back in key order. recordRateCheck reads the whole record, sets the one
 * table's entry and writes every line back, so the other tables' entries are kept.
 */
#include "ratecheckrecord.h"

#include "workingratetable.h"

#include "core/common/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace moratix {

namespace {

const QChar kSeparator = QLatin1Char(';');

// Written by the program itself: a day exactly as formatDate writes it.
std::optional<Date> recordedDate(const QString &text)
{
    const std::optional<Date> date = parseDate(text);
    // The round trip through formatDate refuses any date parseDate accepts in another spelling, so
    // only text written as the program writes it counts.
    if (!date || date->isNull() || formatDate(*date) != text)
        return std::nullopt;
    return date;
}

} // namespace

RateCheckRecord RateCheckRecord::fromLines(const QStringList &lines)
{
    RateCheckRecord record;
    for (const QString &line : lines) {
        const QStringList fields = line.trimmed().split(kSeparator);
        // A line with fewer or more than three fields, or without a file name, is skipped as if
        // the table were never checked.
        if (fields.size() != 3 || fields[0].trimmed().isEmpty())
            continue;
        const std::optional<Date> checkedOn = recordedDate(fields[1].trimmed());
        const std::optional<Date> newestRow = recordedDate(fields[2].trimmed());
        // Map assignment makes a later line for the same file replace an earlier one. A line with
        // either date unreadable leaves any earlier entry as it was.
        if (checkedOn && newestRow)
            record.checks_[fields[0].trimmed()] = RateCheck{*checkedOn, *newestRow};
    }
    return record;
}

QStringList RateCheckRecord::lines() const
{
    QStringList lines;
    for (const auto &[file, check] : checks_)
        lines << file + kSeparator + formatDate(check.checkedOn) + kSeparator + formatDate(check.newestRow);
    return lines;
}

std::optional<RateCheck> RateCheckRecord::checkOf(const QString &tableFile) const
{
    const auto found = checks_.find(tableFile);
    if (found == checks_.end())
        return std::nullopt;
    return found->second;
}

void RateCheckRecord::set(const QString &tableFile, const RateCheck &check) { checks_[tableFile] = check; }

RateCheckRecord readRateCheckRecord(const QString &folder)
{
    const std::optional<QStringList> lines = readTextLines(QDir(folder).filePath(kRateCheckFileName));
    return lines ? RateCheckRecord::fromLines(*lines) : RateCheckRecord();
}

bool recordRateCheck(const QString &dataFolder, const QString &tablePath, Date checkedOn)
{
    const std::optional<RateTableReading> table = readSortedRateTable(tablePath);
    if (!table || !table->isUsable())
        return false;
    RateCheckRecord record = readRateCheckRecord(dataFolder);
    // The key is the file name alone, not the path, so the data folder's copy of a table and the
    // shipped copy share one entry. rows.back() of the sorted reading supplies the newest row's
    // start.
    record.set(QFileInfo(tablePath).fileName(), RateCheck{checkedOn, table->table.rows.back().start});
    return writeTextLines(QDir(dataFolder).filePath(kRateCheckFileName), record.lines());
}

} // namespace moratix

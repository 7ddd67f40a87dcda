#include "workingratetable.h"

#include "ratetablereading.h"
#include "ratetablesort.h"

#include "core/common/prompts.h"
#include "core/common/textfile.h"

#include <QFileInfo>

namespace moratix {

namespace {

// Empties both tables and reads the working file's lines; no value when the file cannot be
// opened, which the user is told.
std::optional<QStringList> readWorkingFile(WorkingRateTables &tables, const QString &workingFile,
                                           Prompts &prompts)
{
    tables.working.rows.clear();
    tables.backup.rows.clear();
    std::optional<QStringList> lines = readEditedTextLines(workingFile);
    if (!lines)
        prompts.message(kRateFileNotFound, PromptIcon::None);
    return lines;
}

} // namespace

// The grid shows an unreadable line as an empty row to retype, but says which lines they
// are and answers false, so that the file is not written back without them: the run that
// follows would have computed on what remained, a rate lost without a word.
bool loadWorkingRateTable(WorkingRateTables &tables, const QString &workingFile, Prompts &prompts)
{
    const std::optional<QStringList> lines = readWorkingFile(tables, workingFile, prompts);
    if (!lines)
        return false;
    tables.working = parseRateTable(*lines);
    const RateTableReading reading = readRateTable(*lines);
    if (!reading.refusedRows.empty()) {
        prompts.message(rateTableRefusal(reading, QString()), PromptIcon::Exclamation);
        return false;
    }
    return true;
}

bool loadSortedWorkingRateTable(WorkingRateTables &tables, const QString &workingFile, Prompts &prompts)
{
    if (!loadWorkingRateTable(tables, workingFile, prompts))
        return false;
    sortRateTable(tables.working);
    return true;
}

std::optional<RateTableReading> readSortedRateTable(const QString &file)
{
    const std::optional<QStringList> lines = readEditedTextLines(file);
    if (!lines)
        return std::nullopt;
    RateTableReading reading = readRateTable(*lines);
    sortRateTable(reading.table);
    reading.checks = readRateCheckRecord(QFileInfo(file).absolutePath());
    return reading;
}

bool saveWorkingRateTable(WorkingRateTables &tables, const QString &workingFile)
{
    removeRepeatedRows(tables.working);
    return writeTextLines(workingFile, rateTableLines(tables.working));
}

} // namespace moratix

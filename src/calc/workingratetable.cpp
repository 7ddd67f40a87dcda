/*
 * Loads the working rate table from its text file, optionally sorts it, and saves it back without
 * repeated rows.
 */
#include "workingratetable.h"

#include "ratetablesort.h"

#include "common/prompts.h"
#include "common/textfile.h"

namespace moratix {

bool loadWorkingRateTable(WorkingRateTables &tables, const QString &workingFile, Prompts &prompts,
                          const QString &title)
{
    // Both tables are emptied first, so a file that cannot be read leaves them empty rather than
    // holding an earlier table.
    tables.working.rows.clear();
    tables.backup.rows.clear();
    const std::optional<QStringList> lines = readTextLines(workingFile);
    if (!lines) {
        prompts.message(kRateFileNotFound, PromptIcon::None, title);
        return false;
    }
    tables.working = parseRateTable(*lines);
    return true;
}

bool loadSortedWorkingRateTable(WorkingRateTables &tables, const QString &workingFile, Prompts &prompts,
                                const QString &title)
{
    if (!loadWorkingRateTable(tables, workingFile, prompts, title))
        return false;
    // The table is sorted only after a successful load; on failure the message has already been
    // shown.
    sortRateTable(tables.working);
    return true;
}

std::optional<RateTable> readSortedRateTable(const QString &file)
{
    const std::optional<QStringList> lines = readTextLines(file);
    if (!lines)
        return std::nullopt;
    RateTable table = parseRateTable(*lines);
    sortRateTable(table);
    return table;
}

bool saveWorkingRateTable(WorkingRateTables &tables, const QString &workingFile)
{
    // The repeated rows are removed from the table in memory as well, not only from the file. Only
    // dated rows are then written.
    removeRepeatedRows(tables.working);
    return writeTextLines(workingFile, rateTableLines(tables.working));
}

} // namespace moratix

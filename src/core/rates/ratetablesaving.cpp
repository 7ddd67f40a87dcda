#include "ratetablesaving.h"

#include "core/calc/ratetable.h"
#include "core/calc/ratetablekind.h"
#include "core/calc/workingratetable.h"
#include "core/common/settings.h"
#include "core/common/textfile.h"

#include <QDir>

namespace moratix {

namespace {

std::vector<std::pair<int, Decimal>> periodsOf(const QStringList &lines)
{
    std::vector<std::pair<int, Decimal>> periods;
    for (const RatePeriod &row : parseRateTable(lines).rows)
        if (!row.start.isNull())
            periods.emplace_back(row.start.days, row.rate);
    return periods;
}

} // namespace

bool isRateTableModified(const QString &workingFile, const QString &chosenTableFile, const RateTableKind &kind,
                         const SettingsStore &settings)
{
    if (kind.facts().workingFile == WorkingFileRule::AsChosen)
        return false;
    if (settings::rateUpdateFlag(settings) && !kind.fileName().isEmpty())
        return false;
    const std::optional<QStringList> working = readTextLines(workingFile);
    if (!working)
        return false;
    // A table file that cannot be opened (deleted or locked since it was chosen) is taken
    // as different: offering to save the edits can only write it back, while taking it as
    // equal would lose them without a word.
    const std::optional<QStringList> chosen = readTextLines(chosenTableFile);
    if (!chosen)
        return true;
    // The periods are compared, not their texts: every choice of a table writes the working
    // copy back in the program's own form ("9,5" for "9,50"), which is no edit of the user's.
    return periodsOf(*working) != periodsOf(*chosen);
}

bool saveModifiedRateTable(const QString &dataFolder, const QString &chosenTableFileName, const RateTableKind &kind)
{
    const QDir folder(dataFolder);
    const QString working = folder.filePath(kWorkingRateFileName);
    bool saved = !chosenTableFileName.isEmpty()
        && copyFileOver(working, folder.filePath(chosenTableFileName));
    if (kind.isVariant())
        saved = copyFileOver(working, folder.filePath(kind.fileName())) && saved;
    return saved;
}

} // namespace moratix

/*
 * Finds the data folder and the rate tables a run reads, and prepares what its cases share.
 * prepare makes the temporary working folder first, as the run's settings file lives there. It
 * then lists the tables, copies the settings with their overrides, and reads the identity. Run
 * settings are derived from both, and the clock is chosen from --today. sortedTable reads each
 * table file once per name and keeps it for the other cases.
 */
#include "runenvironment.h"

#include "core/calc/storedrunsettings.h"
#include "core/calc/workingratetable.h"
#include "core/common/date.h"
#include "core/common/firstrunsettings.h"
#include "core/common/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace moratix::cli {

namespace {

// The user's settings that shape a run, with the command line's overrides, in a store of
// the run's own so that nothing is written back. A setting the user's store lacks takes the
// value the window's first run would have written, as the window would compute with it.
void copyRunSettings(const CliOptions &o, SettingsStore &runStore)
{
    // The user's store is only read; every value goes into runStore.
    const SettingsStore user;
    for (const QString &name : runSettingNames())
        runStore.write(name, o.settingOverrides.value(name, readOrFirstRunValue(user, name)));
}

} // namespace

std::optional<DataFolders> usableDataFolders(const CliOptions &o, const QString &shippedDir, QString *error)
{
    // --data-dir wins over the environment. When neither names a folder, the default one is taken
    // unchecked, as it may be missing.
    const QString named = o.dataDir.isEmpty() ? dataFolderFromEnvironment() : o.dataDir;
    if (!named.isEmpty()) {
        const QFileInfo folder(named);
        // A folder must be both readable and executable (searchable) for its entries to be listed
        // and its files opened.
        if (!folder.isDir() || !folder.isReadable() || !folder.isExecutable()) {
            *error = QStringLiteral("Le dossier de données « %1 » est introuvable ou illisible.")
                         .arg(QDir::toNativeSeparators(named));
            return std::nullopt;
        }
    }
    return DataFolders{named.isEmpty() ? defaultDataFolder() : named, shippedDir};
}

std::vector<RateCatalogueEntry> ownRateTables(const DataFolders &folders)
{
    std::vector<RateCatalogueEntry> tables = rateCatalogue(folders.data);
    // The data folder's entries come first, and a shipped entry is kept only if no entry has its
    // index. With data 1, 3 and shipped 1, 2, the result is data 1, data 3, shipped 2.
    for (RateCatalogueEntry shipped : rateCatalogue(folders.shipped)) {
        const bool shadowed = std::any_of(tables.begin(), tables.end(),
                                          [&](const RateCatalogueEntry &e) { return e.index == shipped.index; });
        if (!shadowed)
            tables.push_back(std::move(shipped));
    }
    return tables;
}

std::unique_ptr<RunEnvironment> RunEnvironment::prepare(const CliOptions &o, const DataFolders &folders,
                                                        QString *error)
{
    std::unique_ptr<RunEnvironment> env(new RunEnvironment(folders));
    // Checked before anything else, as the settings file below is written in this folder.
    if (!env->work_.isValid()) {
        *error = QStringLiteral("Impossible de créer un dossier de travail temporaire.");
        return nullptr;
    }
    env->ownTables_ = ownRateTables(folders);
    SettingsStore runSettings(env->workFile(QStringLiteral("settings.ini")));
    copyRunSettings(o, runSettings);
    // A missing or unreadable identity file gives an empty identity, not an error.
    env->identity_ = readIdentityFile(folders.locate(kIdentityFileName)).value_or(IdentityFileContent{});
    env->settings_ = storedRunSettings(runSettings, hasMarkerFlag(env->identity_.identity));
    if (o.today.isEmpty())
        env->clock_ = std::make_unique<SystemClock>();
    else
        env->clock_ = std::make_unique<FixedClock>(*parseDate(o.today));
    return env;
}

const RateTableReading *RunEnvironment::sortedTable(const QString &table)
{
    // operator[] makes an empty slot on first use. A table that fails to read leaves it null, so
    // the next call tries again.
    std::unique_ptr<RateTableReading> &read = sortedTables_[table];
    if (!read)
        if (std::optional<RateTableReading> rows = readSortedRateTable(table))
            read = std::make_unique<RateTableReading>(std::move(*rows));
    return read.get();
}

} // namespace moratix::cli

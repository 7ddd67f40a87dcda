#include "runenvironment.h"

#include "cliprompts.h"

#include "calc/storedrunsettings.h"
#include "common/date.h"
#include "common/firstrunsettings.h"
#include "common/settingsstore.h"
#include "common/textfile.h"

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
    const SettingsStore user;
    for (const QString &name : runSettingNames())
        runStore.write(name, o.settingOverrides.value(name, readOrFirstRunValue(user, name)));
}

} // namespace

std::optional<DataFolders> usableDataFolders(const CliOptions &o, const QString &shippedDir, QString *error)
{
    const QString named = o.dataDir.isEmpty() ? dataFolderFromEnvironment() : o.dataDir;
    if (!named.isEmpty()) {
        const QFileInfo folder(named);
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
    if (!env->m_work.isValid()) {
        *error = QStringLiteral("Impossible de créer un dossier de travail temporaire.");
        return nullptr;
    }
    env->m_ownTables = ownRateTables(folders);
    SettingsStore runSettings(env->workFile(QStringLiteral("settings.ini")));
    copyRunSettings(o, runSettings);
    env->m_identity = readIdentityFile(folders.locate(kIdentityFileName)).value_or(IdentityFileContent{});
    env->m_settings = storedRunSettings(runSettings, hasMarkerFlag(env->m_identity.identity));
    if (o.today.isEmpty())
        env->m_clock = std::make_unique<SystemClock>();
    else
        env->m_clock = std::make_unique<FixedClock>(*parseDate(o.today));
    return env;
}

QString RunEnvironment::tableCopy(const QString &table)
{
    const auto known = m_tableCopies.constFind(table);
    if (known != m_tableCopies.constEnd())
        return *known;
    // One folder per table, since two tables of different folders may share a file name.
    const QString folder = m_work.filePath(QStringLiteral("table%1").arg(m_tableCopies.size()));
    const QString copy = QDir(folder).filePath(QFileInfo(table).fileName());
    if (!QDir().mkpath(folder) || !copyFileOver(table, copy))
        return QString();
    m_tableCopies.insert(table, copy);
    return copy;
}

const WorkingRateTables *RunEnvironment::sortedTables(const QString &tableCopy)
{
    std::unique_ptr<WorkingRateTables> &tables = m_sortedTables[tableCopy];
    if (!tables) {
        tables = std::make_unique<WorkingRateTables>();
        CliPrompts unheard(false, false);
        // A table refused here is read again by the case's run, which says why.
        if (!loadRateTableToCompute(*tables, tableCopy, QString(), unheard, QString()))
            tables.reset();
    }
    return tables.get();
}

} // namespace moratix::cli

#pragma once

#include "clioptions.h"

#include "calc/calculationrun.h"
#include "calc/workingratetable.h"
#include "common/clock.h"
#include "common/datafolders.h"
#include "output/identityfile.h"
#include "rates/ratecatalogue.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace moratix::cli {

// The data folder a run reads, or the French reason it cannot: a folder the user named
// (--data-dir, else MORATIX_DATA_DIR) must be there, or the shipped tables would stand in
// for the firm's own rates without a word; the default one may be missing.
std::optional<DataFolders> usableDataFolders(const CliOptions &options, const QString &shippedDir, QString *error);

// The firm's own tables a case may name: those of the data folder, and the shipped ones
// under an index the data folder does not use, as a case's table is looked up.
std::vector<RateCatalogueEntry> ownRateTables(const DataFolders &folders);

// What every case of a run shares, made once however many cases there are: the working
// folder, the settings and the firm's identity, today's date, and the rate tables copied
// into the working folder. Nothing outside the working folder is ever written.
class RunEnvironment {
public:
    // No value when the working folder cannot be made; `error` says so.
    static std::unique_ptr<RunEnvironment> prepare(const CliOptions &options, const DataFolders &folders,
                                                   QString *error);

    const DataFolders &folders() const { return m_folders; }
    const std::vector<RateCatalogueEntry> &ownTables() const { return m_ownTables; }
    const Clock &clock() const { return *m_clock; }
    const FirmIdentity &identity() const { return m_identity.identity; }
    const RunSettings &settings() const { return m_settings; }
    QString workFile(const QString &name) const { return m_work.filePath(name); }

    // The run's copy of a rate table, under the table's own file name (the statement names
    // an own table by it), made on first use and only read afterwards. Empty when the
    // table cannot be copied.
    QString tableCopy(const QString &table);

    // A table copy as the run reads it, parsed on first use; null when it cannot be read,
    // for the run to read it and say why.
    const WorkingRateTables *sortedTables(const QString &tableCopy);

private:
    RunEnvironment(const DataFolders &folders) : m_folders(folders) {}

    DataFolders m_folders;
    std::vector<RateCatalogueEntry> m_ownTables;
    QTemporaryDir m_work;
    std::unique_ptr<Clock> m_clock;
    IdentityFileContent m_identity;
    RunSettings m_settings;
    QHash<QString, QString> m_tableCopies;
    std::map<QString, std::unique_ptr<WorkingRateTables>> m_sortedTables;
};

} // namespace moratix::cli

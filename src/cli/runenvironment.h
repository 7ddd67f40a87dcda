#pragma once

#include "clioptions.h"

#include "core/calc/calculationrun.h"
#include "core/calc/ratetable.h"
#include "core/common/clock.h"
#include "core/common/datafolders.h"
#include "core/statement/identityfile.h"
#include "core/rates/ratecatalogue.h"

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
// folder, the settings and the firm's identity, today's date, and the rate tables read.
// Nothing outside the working folder is ever written.
class RunEnvironment {
public:
    // No value when the working folder cannot be made; `error` says so.
    static std::unique_ptr<RunEnvironment> prepare(const CliOptions &options, const DataFolders &folders,
                                                   QString *error);

    const DataFolders &folders() const { return folders_; }
    const std::vector<RateCatalogueEntry> &ownTables() const { return ownTables_; }
    const Clock &clock() const { return *clock_; }
    const FirmIdentity &identity() const { return identity_.identity; }
    const RunSettings &settings() const { return settings_; }
    QString workFile(const QString &name) const { return work_.filePath(name); }

    // A rate table file as every run reads it (readSortedRateTable), read on first use and
    // kept for the run's other cases; null when it cannot be read, which the run says.
    const RateTableReading *sortedTable(const QString &table);

private:
    RunEnvironment(const DataFolders &folders) : folders_(folders) {}

    DataFolders folders_;
    std::vector<RateCatalogueEntry> ownTables_;
    QTemporaryDir work_;
    std::unique_ptr<Clock> clock_;
    IdentityFileContent identity_;
    RunSettings settings_;
    std::map<QString, std::unique_ptr<RateTableReading>> sortedTables_;
};

} // namespace moratix::cli

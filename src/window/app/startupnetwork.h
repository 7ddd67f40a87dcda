#pragma once

#include "backgrounddownloads.h"
#include "versioncheck.h"

#include "core/common/datafolders.h"
#include "core/common/date.h"
#include "core/rates/ratesrefresh.h"

#include <QObject>
#include <QString>
#include <optional>

namespace moratix {

class SettingsStore;

// What the start-up asks of the maker's site and of the ECB, read from the settings
// beforehand: the work runs away from the window's thread, which alone touches the settings.
struct StartUpNetworkJob {
    RateSources sources;
    DataFolders folders;
    Date today;
    bool updateTables = false;
    bool checkVersion = false;
    QString ourVersion;
};

// The job the settings ask for, on the folders of this run.
StartUpNetworkJob startUpNetworkJob(const SettingsStore &settings, const DataFolders &folders, Date today);

struct StartUpNetworkResult {
    SiteAccess site;      // online when the connectivity test passed
    QString marks;        // one "*" per piece that could not be fetched, for the rate frame
    int tablesInstalled = 0;
    std::optional<PublishedVersion> newerVersion;
};

// The connectivity test, the refresh of the tables (refreshRateTables) and the version
// check, in a thread of their own under one budget for all of them, so that a slow or
// silent site never holds the window: it is shown at once and takes the results when they
// come. The connectivity test is the maker's site's: out of reach, its tables are marked
// as not fetched, while the ECB, a source of its own, is asked all the same.
class StartUpNetwork : public QObject {
    Q_OBJECT
public:
    static constexpr int kBudgetMs = 3000;

    explicit StartUpNetwork(StartUpNetworkJob job, int budgetMs = kBudgetMs, QObject *parent = nullptr);
    ~StartUpNetwork() override;

    // Returns at once; `finished` comes once, in this object's thread.
    void start();

    // The work itself, in the calling thread.
    static StartUpNetworkResult run(StartUpNetworkJob job);

signals:
    void finished(const moratix::StartUpNetworkResult &result);

private:
    StartUpNetworkJob job_;
    int budgetMs_;
    BackgroundDownloads work_;
};

} // namespace moratix

#include "startupnetwork.h"

#include "startup.h"

#include "core/common/settings.h"

namespace moratix {

StartUpNetworkJob startUpNetworkJob(const SettingsStore &settings, const DataFolders &folders, Date today)
{
    StartUpNetworkJob job;
    job.sources = rateSources(settings, SiteAccess());
    job.folders = folders;
    job.today = today;
    job.updateTables = settings::rateUpdateFlag(settings);
    job.checkVersion = versionCheckWanted(settings);
    job.ourVersion = versionText();
    return job;
}

StartUpNetwork::StartUpNetwork(StartUpNetworkJob job, int budgetMs, QObject *parent)
    : QObject(parent), job_(std::move(job)), budgetMs_(budgetMs)
{
}

// A window closed before the site answered ends the work at once (work_'s end). Waiting
// for the site's time-out instead kept the process alive seconds after its window had gone.
StartUpNetwork::~StartUpNetwork() = default;

void StartUpNetwork::start()
{
    StartUpNetworkJob job = job_;
    const QDeadlineTimer budget(budgetMs_);
    for (SiteAccess *access : {&job.sources.site, &job.sources.ecb}) {
        access->budget = budget;
        access->stop = work_.stopper();
    }
    work_.start<StartUpNetworkResult>([job] { return run(job); },
                                      [this](const StartUpNetworkResult &result) { emit finished(result); });
}

StartUpNetworkResult StartUpNetwork::run(StartUpNetworkJob job)
{
    StartUpNetworkResult result;
    SiteAccess &site = job.sources.site;
    const QString temp = job.folders.tempFolder();
    site.online = siteReachable(site, temp);
    result.site = site;
    if (!site.online)
        result.marks = QStringLiteral("*");
    // The ECB's service is another source than the maker's site: it is asked even when the
    // site is not reached, the one budget still bounding both.
    if (job.updateTables) {
        const RatesRefreshOutcome outcome = refreshRateTables(job.sources, job.folders, job.today);
        result.marks += QString(outcome.missing, QLatin1Char('*'));
        result.tablesInstalled = outcome.installed;
    }
    if (job.checkVersion)
        result.newerVersion = fetchNewerVersion(site, temp, job.ourVersion);
    return result;
}

} // namespace moratix

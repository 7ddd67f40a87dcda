#include "startupnetwork.h"

#include "startup.h"

#include "core/common/settings.h"

#include <QThread>

namespace moratix {

StartUpNetworkJob startUpNetworkJob(const SettingsStore &settings, const DataFolders &folders, Date today)
{
    StartUpNetworkJob job;
    job.site.baseAddress = siteBaseAddress(settings);
    job.dataFolder = folders.data;
    job.tempFolder = folders.tempFolder();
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

// A window closed before the site answered stops the work and waits for its end, rather
// than leave a thread writing into the data folder behind it. Waiting for the site's
// time-out instead kept the process alive seconds after its window had gone.
StartUpNetwork::~StartUpNetwork()
{
    if (!thread_)
        return;
    stop_.request();
    thread_->wait();
}

void StartUpNetwork::start()
{
    StartUpNetworkJob job = job_;
    job.site.budget = QDeadlineTimer(budgetMs_);
    job.site.stop = &stop_;
    thread_ = QThread::create([this, job] {
        const StartUpNetworkResult result = run(job);
        // Queued to this object's thread. The destructor waits for this thread, so the
        // object is still there to post to; gone before delivery, the call is dropped.
        QMetaObject::invokeMethod(this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
    });
    thread_->setParent(this);
    thread_->start();
}

StartUpNetworkResult StartUpNetwork::run(StartUpNetworkJob job)
{
    StartUpNetworkResult result;
    job.site.online = siteReachable(job.site, job.tempFolder);
    result.site = job.site;
    if (!job.site.online)
        result.marks = QStringLiteral("*");
    if (job.updateTables && job.site.online) {
        const UpdateOutcome outcome = updateShippedRateTables(job.site, job.dataFolder, job.tempFolder, job.today);
        result.marks += QString(outcome.missing, QLatin1Char('*'));
        result.tablesInstalled = outcome.installed;
    }
    if (job.checkVersion)
        result.newerVersion = fetchNewerVersion(job.site, job.tempFolder, job.ourVersion);
    return result;
}

} // namespace moratix

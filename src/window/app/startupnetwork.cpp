#include "startupnetwork.h"

#include <QThread>

namespace moratix {

StartUpNetwork::StartUpNetwork(StartUpNetworkJob job, int budgetMs, QObject *parent)
    : QObject(parent), job_(std::move(job)), budgetMs_(budgetMs)
{
}

// A window closed before the site answered waits for the work, bounded by the budget,
// rather than leave a thread writing into the data folder behind it.
StartUpNetwork::~StartUpNetwork()
{
    if (thread_)
        thread_->wait();
}

void StartUpNetwork::start()
{
    StartUpNetworkJob job = job_;
    job.site.budget = QDeadlineTimer(budgetMs_);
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

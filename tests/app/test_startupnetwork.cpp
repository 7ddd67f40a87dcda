#include "window/app/mainwindow.h"
#include "window/app/identityframe.h"
#include "window/app/startupnetwork.h"

#include "core/common/textfile.h"
#include "window/rates/rateframe.h"
#include "support/filebytes.h"
#include "support/minisignkeypair.h"
#include "support/windowfixture.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace moratix;
using moratix::test::bytesOf;

namespace {

const QStringList kShipped{"FrancePart.txt", "FrancePro.txt", "FranceBCE.txt", "FranceBdF.txt", "Taux1Belgique.txt"};
// The tables the maker's site publishes; the ECB's come from the ECB's service.
const QStringList kSiteTables{"FrancePart.txt", "FrancePro.txt", "Taux1Belgique.txt"};
// One row more than the shipped tables, all of which end before it.
const QByteArray kNewRow = "01/07/2027;9,99\r\n";

// The ECB's service answers, in its CSV, for the series of the two tables it publishes, on
// the paths it is asked for from the shipped tables (a month before their last row).
const QString kEcbPrefix = QStringLiteral("ecb/");
const QByteArray kMrrAnswer = "KEY,FREQ,REF_AREA,CURRENCY,PROVIDER_FM,INSTRUMENT_FM,PROVIDER_FM_ID,DATA_TYPE_FM,"
                              "TIME_PERIOD,OBS_VALUE\n"
                              "FM.D.U2.EUR.4F.KR.MRR_FR.LEV,D,U2,EUR,4F,KR,MRR_FR,LEV,2026-06-17,2.4\n"
                              "FM.D.U2.EUR.4F.KR.MRR_FR.LEV,D,U2,EUR,4F,KR,MRR_FR,LEV,2026-10-28,2.65\n";
const QByteArray kMlfrAnswer = "KEY,TIME_PERIOD,OBS_VALUE\nFM.D.U2.EUR.4F.KR.MLFR.LEV,2026-06-17,2.65\n"
                               "FM.D.U2.EUR.4F.KR.MLFR.LEV,2026-10-28,2.9\n";
QString ecbPath(const char *series)
{
    return "/" + kEcbPrefix + "data/FM/D.U2.EUR.4F.KR." + series
        + ".LEV?format=csvdata&detail=dataonly&startPeriod=2026-05-17";
}

// A local site that holds every request it gets until it is released, or for ever: the
// site of a slow morning.
class HeldSite : public QObject {
public:
    HeldSite()
    {
        QVERIFY(server_.listen(QHostAddress::LocalHost, 0));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { take(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
    void route(const QString &path, const QByteArray &body) { routes_[path] = body; }
    void release()
    {
        released_ = true;
        for (const auto &[socket, path] : std::as_const(held_))
            if (socket)
                answer(socket, path);
        held_.clear();
    }
    int requests = 0;
    QStringList paths; // asked for, in order
    int answerFirst = 0;

private:
    void take(QTcpSocket *socket)
    {
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        ++requests;
        const QString path = QString::fromLatin1(request.left(request.indexOf("\r\n")).split(' ').value(1));
        paths << path;
        if (released_ || requests <= answerFirst)
            answer(socket, path);
        else
            held_.append({socket, path});
    }
    void answer(QTcpSocket *socket, const QString &path)
    {
        const bool found = routes_.contains(path);
        const QByteArray body = routes_.value(path, "absent");
        socket->write((found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") + QByteArray("\r\nContent-Length: ")
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QString, QByteArray> routes_;
    QList<std::pair<QPointer<QTcpSocket>, QString>> held_;
    bool released_ = false;
};

// Serves `body` at `path` with its signature beside it, as the maker's site does.
void routeSigned(HeldSite &site, const test::MinisignKeyPair &signer, const QString &path, const QByteArray &body)
{
    site.route(path, body);
    site.route(path + ".minisig", signer.signature(body));
}

StartUpNetworkJob jobFor(const HeldSite &site, const test::WindowFixture &f, const test::MinisignKeyPair &signer)
{
    StartUpNetworkJob job;
    job.sources.site.signingKey = signer.key();
    job.sources.site.plainHttpAccepted = true; // the local site has no certificate
    job.sources.site.timeoutMs = 600000;       // only the budget may end a held request
    job.sources.ecb = job.sources.site;
    job.sources.site.baseAddress = site.base();
    job.sources.ecb.baseAddress = site.base() + kEcbPrefix;
    job.folders = DataFolders{f.data(), QStringLiteral(MORATIX_SHIPPED_DATA "/rates")};
    job.today = f.clock.today();
    job.updateTables = true;
    job.checkVersion = true;
    job.ourVersion = QStringLiteral("1.2.5");
    return job;
}

} // namespace

class TestStartUpNetwork : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void windowComesFirstThenTheResults();
    void ecbAskedWhenTheSiteIsNot();
    void oneBudgetForAllTheWork_data();
    void oneBudgetForAllTheWork();
    void closingStopsTheWorkUnderWay_data();
    void closingStopsTheWorkUnderWay();
    void ratesUpdatedOnDemand();
    void closingDropsTheUpdateOnDemand();
    void updateAskedDuringTheStartUpWaitsForIt();
};

namespace {

// A window whose "Mettre à jour les taux" asks `site`: the site's tables signed by `signer`
// with a row more, the ECB's answers with a decision more. The automatic update is off: the
// user's asking is enough.
void openForUpdate(test::WindowFixture &f, HeldSite &site, const test::MinisignKeyPair &signer)
{
    f.settings.write(QStringLiteral("AdresseSite"), site.base());
    f.settings.write(QStringLiteral("AdresseBCE"), site.base() + kEcbPrefix);
    f.settings.write(QStringLiteral("MajTaux"), QStringLiteral("0"));
    f.settings.write(QStringLiteral("MessageFin"), QStringLiteral("1")); // no feedback prompt at closing
    f.downloads.signingKey = signer.key();
    f.downloads.plainHttpAccepted = true; // the local site has no certificate
    f.downloads.timeoutMs = 600000;       // only the site's answer ends a held request
    f.open();
    for (const QString &name : kSiteTables)
        routeSigned(site, signer, "/taux/" + name, bytesOf(f.data() + "/" + name) + kNewRow);
    site.route(ecbPath("MRR_FR"), kMrrAnswer);
    site.route(ecbPath("MLFR"), kMlfrAnswer);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
}

QAction *updateEntry(const test::WindowFixture &f)
{
    return f.window->findChild<QAction *>(QStringLiteral("MnuMajTaux"));
}

QWidget *progressWindow(const test::WindowFixture &f)
{
    return f.window->findChild<QWidget *>(QStringLiteral("FrmMajTaux"));
}

} // namespace

// The window stands and is shown while the site holds every request; what the site then
// sends arrives in it: the new tables in use, no mark, the newer version.
void TestStartUpNetwork::windowComesFirstThenTheResults()
{
    test::WindowFixture f;
    HeldSite site;
    const test::MinisignKeyPair signer;
    f.open();
    for (const QString &name : kSiteTables)
        routeSigned(site, signer, "/taux/" + name, bytesOf(f.data() + "/" + name) + kNewRow);
    site.route(ecbPath("MRR_FR"), kMrrAnswer);
    site.route(ecbPath("MLFR"), kMlfrAnswer);
    routeSigned(site, signer, "/version/version.txt", "1.3.0\nsha256 " + QByteArray(64, 'a') + "\n");

    StartUpNetwork network(jobFor(site, f, signer), 600000);
    QSignalSpy finished(&network, &StartUpNetwork::finished);
    QObject::connect(&network, &StartUpNetwork::finished, f.window.get(), [&f](const StartUpNetworkResult &r) {
        f.window->setRateFrameMarks(r.marks);
        if (r.tablesInstalled > 0)
            f.window->rateFrame()->takeUpdatedTables();
    });
    network.start();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTRY_VERIFY(site.requests > 0);
    QCOMPARE(finished.count(), 0);

    site.release();
    QVERIFY(finished.wait(60000));
    const auto result = finished.first().first().value<StartUpNetworkResult>();
    QCOMPARE(result.marks, QString());
    QCOMPARE(result.tablesInstalled, 5);
    QVERIFY(result.newerVersion);
    QCOMPARE(result.newerVersion->version, QStringLiteral("1.3.0"));
    QCOMPARE(f.window->rateFrame()->title(), QStringLiteral("Table des taux"));
    for (const QString &name : kSiteTables)
        QVERIFY2(bytesOf(f.data() + "/" + name).endsWith(kNewRow), qPrintable(name));
    QVERIFY(bytesOf(f.data() + "/FranceBCE.txt").endsWith("\r\n17/06/2026;2,40\r\n28/10/2026;2,65\r\n"));
    QVERIFY(bytesOf(f.data() + "/FranceBdF.txt").endsWith("\r\n17/06/2026;2,65\r\n28/10/2026;2,90\r\n"));
    QVERIFY(!site.paths.contains("/taux/FranceBCE.txt") && !site.paths.contains("/taux/FranceBdF.txt"));
    // The table in use follows: a calculation now takes the new rates.
    QVERIFY(bytesOf(f.data() + "/Taux.txt").endsWith(kNewRow));
    QCOMPARE(f.verify(), QString());
}

// The maker's site out of reach (no version file) does not keep the ECB's decisions away:
// its two tables come in, the site's are marked as not fetched.
void TestStartUpNetwork::ecbAskedWhenTheSiteIsNot()
{
    test::WindowFixture f;
    HeldSite site;
    site.release();
    const test::MinisignKeyPair signer;
    f.open();
    site.route(ecbPath("MRR_FR"), kMrrAnswer);
    site.route(ecbPath("MLFR"), kMlfrAnswer);

    StartUpNetwork network(jobFor(site, f, signer), 600000);
    QSignalSpy finished(&network, &StartUpNetwork::finished);
    network.start();
    QVERIFY(finished.wait(60000));
    const auto result = finished.first().first().value<StartUpNetworkResult>();
    QVERIFY(!result.site.online);
    QCOMPARE(result.marks, QStringLiteral("****"));
    QCOMPARE(result.tablesInstalled, 2);
    QVERIFY(bytesOf(f.data() + "/FranceBCE.txt").endsWith("\r\n17/06/2026;2,40\r\n28/10/2026;2,65\r\n"));
    QVERIFY(bytesOf(f.data() + "/FranceBdF.txt").endsWith("\r\n17/06/2026;2,65\r\n28/10/2026;2,90\r\n"));
    QVERIFY(!site.paths.contains("/taux/FrancePart.txt"));
}

void TestStartUpNetwork::oneBudgetForAllTheWork_data()
{
    QTest::addColumn<int>("answered"); // how many requests the site answers before it holds them all
    QTest::addColumn<QString>("marks");
    // The site unreachable: its mark, then one per table, the ECB's two included, whose
    // service is asked all the same and, here, never answers either.
    QTest::newRow("nothing answered: the site counts as unreachable") << 0 << "******";
    // The connectivity test passes, then the first table waits and the budget ends the rest.
    QTest::newRow("the tables held: each counts as missing") << 1 << "*****";
}

// Requests that would each wait for ten minutes end with the budget, all of them together.
void TestStartUpNetwork::oneBudgetForAllTheWork()
{
    QFETCH(int, answered);
    QFETCH(QString, marks);
    test::WindowFixture f;
    HeldSite site;
    site.answerFirst = answered;
    const test::MinisignKeyPair signer;
    routeSigned(site, signer, "/version/version.txt", "1.3.0\n");
    f.open();
    StartUpNetwork network(jobFor(site, f, signer), 1000);
    QSignalSpy finished(&network, &StartUpNetwork::finished);
    network.start();
    QVERIFY(finished.wait(120000));
    const auto result = finished.first().first().value<StartUpNetworkResult>();
    QCOMPARE(result.marks, marks);
    QCOMPARE(result.tablesInstalled, 0);
    QVERIFY(!result.newerVersion);
}

void TestStartUpNetwork::closingStopsTheWorkUnderWay_data()
{
    QTest::addColumn<int>("answered");
    QTest::newRow("during the connectivity test") << 0;
    QTest::newRow("during the first table") << 1;
}

// The program closing while the site holds a request: the work ends at once instead of
// waiting out a ten-minute time-out, gives no result, and leaves the tables as they were,
// with no part of a download behind.
void TestStartUpNetwork::closingStopsTheWorkUnderWay()
{
    QFETCH(int, answered);
    test::WindowFixture f;
    HeldSite site;
    site.answerFirst = answered;
    const test::MinisignKeyPair signer;
    f.open();
    for (const QString &name : kSiteTables)
        routeSigned(site, signer, "/taux/" + name, bytesOf(f.data() + "/" + name) + kNewRow);
    site.route(ecbPath("MRR_FR"), kMrrAnswer);
    routeSigned(site, signer, "/version/version.txt", "1.3.0\n");
    QHash<QString, QByteArray> before;
    for (const QString &name : kShipped)
        before[name] = bytesOf(f.data() + "/" + name);
    const StartUpNetworkJob job = jobFor(site, f, signer);
    auto network = std::make_unique<StartUpNetwork>(job, 600000);
    QSignalSpy finished(network.get(), &StartUpNetwork::finished);
    network->start();
    QTRY_COMPARE(site.requests, answered + 1);

    network.reset();
    QApplication::processEvents();
    QCOMPARE(site.requests, answered + 1);
    QCOMPARE(finished.count(), 0);
    for (const QString &name : kShipped)
        QVERIFY2(bytesOf(f.data() + "/" + name) == before[name], qPrintable(name));
    QCOMPARE(QDir(job.folders.tempFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The update asked for runs behind a window that stays free, shows that it runs, ignores a
// second press, and ends with one message telling each table.
void TestStartUpNetwork::ratesUpdatedOnDemand()
{
    test::WindowFixture f;
    HeldSite site;
    const test::MinisignKeyPair signer;
    openForUpdate(f, site, signer);
    QAction *entry = updateEntry(f);
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Mettre à jour les taux"));

    entry->trigger();
    QTRY_COMPARE(site.requests, 1);
    QVERIFY(f.window->ratesUpdating());
    QVERIFY(progressWindow(f) && progressWindow(f)->isVisible());
    // The site holds the request; the window still takes what is typed.
    auto *name = f.window->identityFrame()->findChild<QLineEdit *>(QStringLiteral("TxtNom"));
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Cabinet Libre"));
    QCOMPARE(name->text(), QStringLiteral("Cabinet Libre"));
    // Its window closed, asking again shows it again rather than start another update.
    progressWindow(f)->close();
    entry->trigger();
    QApplication::processEvents();
    QCOMPARE(site.requests, 1);
    QVERIFY(progressWindow(f)->isVisible());

    f.prompts.expectMessage(
        "Mise à jour des taux :\n\n"
        "Taux de l'intérêt légal (particuliers) : 1 nouveau taux, 01/07/2027 : 9,99 %\n"
        "Taux de l'intérêt légal (professionnels) : 1 nouveau taux, 01/07/2027 : 9,99 %\n"
        "Taux BCE : 1 nouvelle décision, 28/10/2026 : 2,65 %\n"
        "Taux BdF : 1 nouvelle décision, 28/10/2026 : 2,90 %\n"
        "Taux de l'intérêt légal belge : 1 nouveau taux, 01/07/2027 : 9,99 %",
        PromptIcon::Information);
    site.release();
    QTRY_VERIFY(!f.window->ratesUpdating());
    QCOMPARE(f.verify(), QString());
    QVERIFY(!progressWindow(f)->isVisible());
    // Six requests for the site's three signed tables, two for the ECB's series.
    QCOMPARE(site.requests, 8);
    QVERIFY(bytesOf(f.data() + "/Taux.txt").endsWith(kNewRow));
    QCOMPARE(f.window->rateFrame()->title(), QStringLiteral("Table des taux"));

    // Once it has ended, another press runs it again.
    f.prompts.expectMessageStartingWith(
        "Mise à jour des taux :\n\nTaux de l'intérêt légal (particuliers) : à jour", PromptIcon::Information);
    entry->trigger();
    QTRY_VERIFY(!f.window->ratesUpdating());
    QCOMPARE(f.verify(), QString());
}

// Closing the program while the site holds the update's request ends it at once: no
// message after the window, the tables as they were, no part of a download behind.
void TestStartUpNetwork::closingDropsTheUpdateOnDemand()
{
    test::WindowFixture f;
    HeldSite site;
    const test::MinisignKeyPair signer;
    openForUpdate(f, site, signer);
    QHash<QString, QByteArray> before;
    for (const QString &name : kShipped)
        before[name] = bytesOf(f.data() + "/" + name);
    updateEntry(f)->trigger();
    QTRY_COMPARE(site.requests, 1);

    QVERIFY(f.window->close());
    QVERIFY(!f.window->ratesUpdating());
    QApplication::processEvents();
    QCOMPARE(site.requests, 1);
    QCOMPARE(f.verify(), QString());
    for (const QString &name : kShipped)
        QVERIFY2(bytesOf(f.data() + "/" + name) == before[name], qPrintable(name));
    QCOMPARE(QDir(f.data() + "/temp").entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The start-up's refresh and one asked for would fetch the same tables into the same
// folders side by side: the one asked for shows that it runs and starts once the other ends.
void TestStartUpNetwork::updateAskedDuringTheStartUpWaitsForIt()
{
    test::WindowFixture f;
    HeldSite site;
    site.release(); // answers at once
    const test::MinisignKeyPair signer;
    openForUpdate(f, site, signer);
    f.window->setStartUpRefreshRunning(true);
    updateEntry(f)->trigger();
    QVERIFY(f.window->ratesUpdating());
    QVERIFY(progressWindow(f)->isVisible());
    QApplication::processEvents();
    QCOMPARE(site.requests, 0);

    f.prompts.expectMessageStartingWith(
        "Mise à jour des taux :\n\nTaux de l'intérêt légal (particuliers) : 1 nouveau taux, 01/07/2027 : 9,99 %",
        PromptIcon::Information);
    f.window->setStartUpRefreshRunning(false);
    QTRY_VERIFY(!f.window->ratesUpdating());
    QCOMPARE(f.verify(), QString());
    QCOMPARE(site.requests, 8);
}

QTEST_MAIN(TestStartUpNetwork)
#include "test_startupnetwork.moc"

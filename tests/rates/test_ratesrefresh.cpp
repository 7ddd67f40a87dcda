/*
 * Runs refreshRateTables against a local HTTP server, or against a closed port, and checks three
 * things: the single line it reports for each rate table, its installed and missing counts, and
 * the files left behind. The French tables are served with minisign signatures from a test key
 * pair, the Belgian table is served without one, and the ECB answers CSV at one fixed query. The
 * data folder is first filled from the shipped tables, so every expectation is measured against
 * them.
 */
#include "core/common/datafolders.h"
#include "core/rates/ratesrefresh.h"
#include "support/filebytes.h"
#include "support/minisignkeypair.h"
#include "support/tinyhttpserver.h"

#include <QDir>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::bytesOf;
using moratix::test::closedPort;
using moratix::test::MinisignKeyPair;
using moratix::test::Response;
using moratix::test::TinyHttpServer;
using moratix::test::writeBytes;

namespace {

// Passed as today, so the outcome does not follow the clock.
const Date kToday = Date::fromYmd(2026, 12, 13);
const QString kShippedRates = QStringLiteral(MORATIX_SHIPPED_DATA "/rates");
// Only this exact path and query answer for the ECB. The expected lines show that the BdF request,
// which hits no route, gets a 404.
const QString kMrrPath = "/ecb/data/FM/D.U2.EUR.4F.KR.MRR_FR.LEV?format=csvdata&detail=dataonly&startPeriod=2026-05-17";
const QByteArray kMrrAnswer = "KEY,TIME_PERIOD,OBS_VALUE\nFM.D.U2.EUR.4F.KR.MRR_FR.LEV,2026-06-17,2.4\n"
                              "FM.D.U2.EUR.4F.KR.MRR_FR.LEV,2026-10-28,2.65\n";

} // namespace

class TestRatesRefresh : public QObject {
    Q_OBJECT

    MinisignKeyPair signer;

    // Each signed table lives under /taux/ next to its .minisig file, which signs the very bytes
    // served.
    void serveSigned(TinyHttpServer &server, const QString &fileName, const QByteArray &body)
    {
        server.route("/taux/" + fileName, Response{200, body});
        server.route("/taux/" + fileName + ".minisig", Response{200, signer.signature(body)});
    }

private slots:
    // Keeps any proxy set in the environment from intercepting the requests to 127.0.0.1.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    void refresh_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QStringList>("lines");  // the start of each, in the order of the kinds
        QTest::addColumn<int>("installed");
        QTest::addColumn<int>("missing");

        // Reachable case: one new individuals' rate is installed, the professional table is served
        // as shipped, and one ECB decision is new. BdF gets no answer and the Belgian signature is
        // absent, hence 3 installed and 2 missing.
        QTest::newRow("each table told")
            << true
            << QStringList{"Taux de l'intérêt légal (particuliers) : 1 nouveau taux, 01/07/2026 : 6,80 %",
                           "Taux de l'intérêt légal (professionnels) : à jour",
                           "Taux BCE : 1 nouvelle décision, 28/10/2026 : 2,65 %",
                           "Taux BdF : table non mise à jour, la BCE n'a pas répondu (réponse HTTP 404)",
                           "Taux de l'intérêt légal belge : table inchangée, signature absente : réponse HTTP 404"}
            << 3 << 2;
        // Unreachable case: all five tables count as missing. Lines ending in an open parenthesis
        // go on with network error text, which is not compared.
        QTest::newRow("neither the site nor the ECB answers")
            << false
            << QStringList{"Taux de l'intérêt légal (particuliers) : table inchangée, ",
                           "Taux de l'intérêt légal (professionnels) : table inchangée, site injoignable",
                           "Taux BCE : table non mise à jour, la BCE n'a pas répondu (",
                           "Taux BdF : table non mise à jour, la BCE n'a pas répondu (",
                           "Taux de l'intérêt légal belge : table inchangée, site injoignable"}
            << 0 << 5;
    }

    // The site's tables from the site, signed; the ECB's from its service; one line each,
    // whatever became of it.
    void refresh()
    {
        QFETCH(bool, reachable);
        QFETCH(QStringList, lines);
        QFETCH(int, installed);
        QFETCH(int, missing);

        QTemporaryDir data;
        const DataFolders folders{data.path(), kShippedRates};
        installShippedFiles(folders);
        // Snapshots of the shipped files, taken before the refresh, show what it rewrote.
        const QByteArray part = bytesOf(folders.dataFile("FrancePart.txt"));
        const QByteArray belgium = bytesOf(folders.dataFile("Taux1Belgique.txt"));
        const QByteArray bdf = bytesOf(folders.dataFile("FranceBdF.txt"));

        TinyHttpServer server;
        serveSigned(server, "FrancePart.txt", part + "01/07/2026;6,80\r\n");
        serveSigned(server, "FrancePro.txt", bytesOf(folders.dataFile("FrancePro.txt")));
        // A longer Belgian table without its .minisig file: the installed one must stay as it was.
        server.route("/taux/Taux1Belgique.txt", Response{200, belgium + "01/01/2027;9,99\r\n"});
        server.route(kMrrPath, Response{200, kMrrAnswer});

        RateSources sources;
        sources.site.plainHttpAccepted = true; // the local server has no certificate
        sources.site.signingKey = signer.key();
        sources.site.timeoutMs = 5000;
        // The ECB takes the site's key, plain HTTP flag and timeout, then gets its own base
        // address below.
        sources.ecb = sources.site;
        const QString base = reachable ? server.base() : QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
        sources.site.baseAddress = base;
        sources.ecb.baseAddress = base + "ecb/";

        const RatesRefreshOutcome outcome = refreshRateTables(sources, folders, kToday);
        QCOMPARE(outcome.lines.size(), lines.size());
        // Only the start of each line is compared, because some lines end with the network layer's
        // words. The full line is printed on failure.
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(outcome.lines[i].startsWith(lines[i]), qPrintable(outcome.lines[i]));
        QCOMPARE(outcome.installed, installed);
        QCOMPARE(outcome.missing, missing);
        QCOMPARE(bytesOf(folders.dataFile("FrancePart.txt")), reachable ? part + "01/07/2026;6,80\r\n" : part);
        QCOMPARE(bytesOf(folders.dataFile("Taux1Belgique.txt")), belgium);
        QCOMPARE(bytesOf(folders.dataFile("FranceBdF.txt")), bdf);
        // Neither case may leave a download, hidden or not, in the temporary folder.
        QCOMPARE(QDir(folders.tempFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRatesRefresh)
#include "test_ratesrefresh.moc"

#include "core/calc/ratecheckrecord.h"
#include "core/common/settingsstore.h"
#include "core/rates/ecbrefresh.h"
#include "core/rates/ratedownload.h"
#include "support/filebytes.h"
#include "support/tinyhttpserver.h"
#include "support/minisignkeypair.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::bytesOf;
using moratix::test::closedPort;
using moratix::test::Response;
using moratix::test::TinyHttpServer;
using moratix::test::MinisignKeyPair;
using moratix::test::writeBytes;

namespace {

const QByteArray kLfTable = "01/01/2020;3,15\n01/07/2020;3,11\n";
const QByteArray kCrLfTable = "01/01/2020;3,15\r\n01/07/2020;3,11\r\n";
const QByteArray kPrevious = "01/01/1999;9\r\n";
const moratix::Date kToday = moratix::Date::fromYmd(2026, 12, 13);

// A table of `rows` rows three days apart from 01/01/1950, LF ends, as a site serves it.
QByteArray manyRows(int rows)
{
    QByteArray out;
    for (int i = 0; i < rows; ++i)
        out += QDate(1950, 1, 1).addDays(3 * i).toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ';'
            + QByteArray::number(i % 9) + ",5\n";
    return out;
}
const QByteArray kErrorPage = "<!DOCTYPE html>\n<html><head><title>Erreur</title></head>\n"
                              "<body><h1>Page introuvable</h1></body></html>\n";
const QStringList kShipped{"FrancePart.txt", "FrancePro.txt", "FranceBCE.txt", "FranceBdF.txt",
                           "Taux1Belgique.txt"};

// Generous: only a download that never gives up would exceed it.
constexpr qint64 kReturnBoundMs = 20000;

Response responseOf(const QString &kind)
{
    if (kind == "lf")
        return {200, kLfTable};
    if (kind == "crlf")
        return {200, kCrLfTable};
    if (kind == "html")
        return {200, kErrorPage};
    if (kind == "404")
        return {404, kErrorPage};
    if (kind == "empty")
        return {200, QByteArray()};
    if (kind == "cut")
        return {200, "01/01/2020;3,15\n01/07/20"};
    if (kind == "short")
        return {200, kLfTable, false, 1000};
    if (kind == "huge")
        return {200, QByteArray(1536 * 1024, '1')};
    if (kind == "silent")
        return {200, QByteArray(), true};
    qFatal("unknown response kind in the test: %s", qPrintable(kind));
    return {};
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestRateDownload : public QObject {
    Q_OBJECT

    MinisignKeyPair signer;
    MinisignKeyPair stranger;

    // Serves `kind` at `path` with its signature beside it. "lf/unsigned": no signature on
    // the site; "lf/other-key": signed by a key the program does not know; "lf/tampered":
    // the signature of another body; "lf/garbled": a signature file cut short.
    void serve(TinyHttpServer &server, const QString &path, const QString &kind)
    {
        const QString body = kind.section(QLatin1Char('/'), 0, 0);
        const QString signature = kind.section(QLatin1Char('/'), 1);
        const Response response = responseOf(body);
        server.route(path, response);
        if (signature == "unsigned")
            return;
        QByteArray text = signer.signature(response.body);
        if (signature == "other-key")
            text = stranger.signature(response.body);
        else if (signature == "tampered")
            text = signer.signature(response.body + "01/01/2021;0\n");
        else if (signature == "garbled")
            text.chop(20);
        server.route(path + ".minisig", Response{200, text});
    }

    // "server": the test's own server; "refused": a closed local port; "offline": no
    // download at all.
    SiteAccess siteFor(const QString &kind, const TinyHttpServer &server, int timeoutMs = 2500)
    {
        SiteAccess site;
        site.timeoutMs = timeoutMs;
        if (kind == "refused")
            site.baseAddress = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
        else
            site.baseAddress = server.base();
        site.online = kind != "offline";
        // The local test server has no certificate; "plain" is a site as the settings
        // would give it, in plain HTTP.
        site.plainHttpAccepted = kind != "plain";
        site.signingKey = signer.key();
        return site;
    }

private slots:
    void initTestCase()
    {
        // The test server is local; no proxy of the machine may stand in between.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }

    // The maker's site and the ECB's service, each from its own setting.
    void baseAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("address");

        QTest::newRow("site missing: the default") << "AdresseSite" << QString() << "https://moratix.invalid/";
        QTest::newRow("site blank: the default") << "AdresseSite" << "  " << "https://moratix.invalid/";
        QTest::newRow("site slash added")
            << "AdresseSite" << "http://127.0.0.1:8080/moratix" << "http://127.0.0.1:8080/moratix/";
        QTest::newRow("site slash kept") << "AdresseSite" << "https://exemple.fr/" << "https://exemple.fr/";
        QTest::newRow("ECB missing: its service")
            << "AdresseBCE" << QString() << "https://data-api.ecb.europa.eu/service/";
        QTest::newRow("ECB blank: its service") << "AdresseBCE" << " " << "https://data-api.ecb.europa.eu/service/";
        QTest::newRow("ECB former address, slash added")
            << "AdresseBCE" << "https://sdw-wsrest.ecb.europa.eu/service" << "https://sdw-wsrest.ecb.europa.eu/service/";
    }

    void baseAddress()
    {
        QFETCH(QString, name);
        QFETCH(QString, setting);
        QFETCH(QString, address);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath("settings.ini"));
        if (!setting.isNull())
            QVERIFY(settings.write(name, setting));
        QCOMPARE(name == "AdresseBCE" ? ecbBaseAddress(settings) : siteBaseAddress(settings), address);
    }

    void download_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("response");
        QTest::addColumn<QByteArray>("file");  // "<missing>" when nothing may arrive
        QTest::addColumn<QString>("error");    // how the error starts, when it is ours

        QTest::newRow("table with LF ends, kept as served") << "server" << "lf" << kLfTable << QString();
        QTest::newRow("table with CR LF ends") << "server" << "crlf" << kCrLfTable << QString();
        QTest::newRow("empty body arrives empty") << "server" << "empty" << QByteArray() << QString();
        QTest::newRow("404 page is not a file") << "server" << "404" << QByteArray("<missing>") << QString();
        QTest::newRow("connection closed before the announced length")
            << "server" << "short" << QByteArray("<missing>") << QString();
        QTest::newRow("body over 1 MB") << "server" << "huge" << QByteArray("<missing>") << QString();
        QTest::newRow("server that never answers") << "server" << "silent" << QByteArray("<missing>") << QString();
        QTest::newRow("connection refused") << "refused" << "lf" << QByteArray("<missing>") << QString();
        QTest::newRow("offline: nothing fetched") << "offline" << "lf" << QByteArray("<missing>") << QString();
        QTest::newRow("plain http address: refused") << "plain" << "lf" << QByteArray("<missing>") << QString();
        QTest::newRow("no signature on the site")
            << "server" << "lf/unsigned" << QByteArray("<missing>") << "signature absente : réponse HTTP 404";
        QTest::newRow("signed by another key")
            << "server" << "lf/other-key" << QByteArray("<missing>") << "signature d'une autre clé";
        QTest::newRow("signature of another file")
            << "server" << "lf/tampered" << QByteArray("<missing>") << "signature fausse";
        QTest::newRow("signature cut short")
            << "server" << "lf/garbled" << QByteArray("<missing>") << "signature illisible";
    }

    void download()
    {
        QFETCH(QString, site);
        QFETCH(QString, response);
        QFETCH(QByteArray, file);
        QFETCH(QString, error);

        TinyHttpServer server;
        serve(server, "/taux/FranceBdF.txt", response);
        QTemporaryDir dir;
        const QString target = dir.filePath("FranceBdF.txt");
        // What was there before never passes for a fresh download.
        QVERIFY(writeBytes(target, kPrevious));

        QString said;
        QElapsedTimer clock;
        clock.start();
        const bool arrived =
            downloadFile(siteFor(site, server, 500), dir.path(), "FranceBdF.txt", "taux/FranceBdF.txt", &said);
        QVERIFY(clock.elapsed() < kReturnBoundMs);

        const bool expected = file != "<missing>";
        QCOMPARE(arrived, expected);
        QCOMPARE(bytesOf(target), file);
        QCOMPARE(said.isEmpty(), expected);
        QVERIFY2(said.startsWith(error), qPrintable(said));
        // No temporary file is left behind, whole or partial.
        QCOMPARE(filesIn(dir.path()), expected ? QStringList{"FranceBdF.txt"} : QStringList());
    }

    void install_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("target");  // kPrevious when refused

        QTest::newRow("two lines ended by LF become two CR LF lines") << kLfTable << kCrLfTable;
        // Both line ends are accepted, so a last line without its LF is a line like the
        // others rather than a fragment to drop.
        QTest::newRow("last line without LF is kept")
            << QByteArray("01/01/2020;3,15\n01/07/2020;3,11") << kCrLfTable;
        QTest::newRow("CR LF ends") << kCrLfTable << kCrLfTable;
        QTest::newRow("mixed ends") << QByteArray("01/01/2020;3,15\r\n01/07/2020;3,11\n") << kCrLfTable;
        QTest::newRow("dotted rate and empty line kept as served")
            << QByteArray("01/01/2020;3.15\n\n01/07/2020;3,11\n")
            << QByteArray("01/01/2020;3.15\r\n\r\n01/07/2020;3,11\r\n");
        QTest::newRow("UTF-8 mark dropped")
            << QByteArray("\xEF\xBB\xBF" "01/01/2020;3,15\n") << QByteArray("01/01/2020;3,15\r\n");
        QTest::newRow("HTML error page") << kErrorPage << kPrevious;
        QTest::newRow("empty file") << QByteArray() << kPrevious;
        QTest::newRow("only line ends") << QByteArray("\n\r\n") << kPrevious;
        QTest::newRow("cut inside a date") << QByteArray("01/01/2020;3,15\n01/07/20") << kPrevious;
        QTest::newRow("cut after the ;") << QByteArray("01/01/2020;3,15\n01/07/2020;") << kPrevious;
        QTest::newRow("dates not ascending")
            << QByteArray("01/07/2020;3,11\n01/01/2020;3,15\n") << kPrevious;
        QTest::newRow("same date twice") << QByteArray("01/01/2020;3,15\n01/01/2020;3,15\n") << kPrevious;
        QTest::newRow("date that does not exist") << QByteArray("31/02/2020;3,15\n") << kPrevious;
        QTest::newRow("rate that is not a number") << QByteArray("01/01/2020;n/c\n") << kPrevious;
        QTest::newRow("rate followed by text") << QByteArray("01/01/2020;3,15 %\n") << kPrevious;
        QTest::newRow("line of blanks, which would take a row")
            << QByteArray("01/01/2020;3,15\n   \n01/07/2020;3,11\n") << kPrevious;
        // Plausible values only: today is 13/12/2026.
        QTest::newRow("first day of 1900 and a year from today kept")
            << QByteArray("01/01/1900;5\n13/12/2027;-10\n") << QByteArray("01/01/1900;5\r\n13/12/2027;-10\r\n");
        QTest::newRow("date before 1900") << QByteArray("31/12/1899;5\n01/01/2020;3,15\n") << kPrevious;
        QTest::newRow("date more than a year ahead") << QByteArray("01/01/2020;3,15\n14/12/2027;3\n") << kPrevious;
        QTest::newRow("rates of -10 and 100 % kept")
            << QByteArray("01/01/2020;-10\n01/07/2020;100\n") << QByteArray("01/01/2020;-10\r\n01/07/2020;100\r\n");
        QTest::newRow("rate below -10 %") << QByteArray("01/01/2020;-10,01\n") << kPrevious;
        QTest::newRow("rate over 100 %") << QByteArray("01/01/2020;3,15\n01/07/2020;100,5\n") << kPrevious;
        QTest::newRow("rate of the single-precision range") << QByteArray("01/01/2020;3E38\n") << kPrevious;
        QTest::newRow("more rows than any table has") << manyRows(kMaxDownloadedRows + 1) << kPrevious;
    }

    void install()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, target);

        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("download.txt"), source));
        QVERIFY(writeBytes(dir.filePath("FrancePro.txt"), kPrevious));

        QCOMPARE(installDownloadedTable(dir.filePath("download.txt"), dir.filePath("FrancePro.txt"), kToday),
                 target != kPrevious);
        QCOMPARE(bytesOf(dir.filePath("FrancePro.txt")), target);
    }

    void installFromMissingSource()
    {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("FrancePro.txt"), kPrevious));
        QVERIFY(!installDownloadedTable(dir.filePath("absent.txt"), dir.filePath("FrancePro.txt"), kToday));
        QCOMPARE(bytesOf(dir.filePath("FrancePro.txt")), kPrevious);
    }

    // A download never shortens the history: a table of fewer rows than the installed one is
    // a cut or a stale copy of the site, whatever its shape.
    void installNeverShortensTheHistory_data()
    {
        QTest::addColumn<int>("installedRows");
        QTest::addColumn<int>("downloadedRows");
        QTest::addColumn<bool>("installs");
        QTest::newRow("one row fewer: refused") << 40 << 39 << false;
        QTest::newRow("as many rows: installed") << 40 << 40 << true;
        QTest::newRow("one row more: installed") << 40 << 41 << true;
        QTest::newRow("nothing installed yet: installed") << 0 << 1 << true;
        QTest::newRow("as many as allowed: installed") << 10 << kMaxDownloadedRows << true;
    }

    void installNeverShortensTheHistory()
    {
        QFETCH(int, installedRows);
        QFETCH(int, downloadedRows);
        QFETCH(bool, installs);
        QTemporaryDir dir;
        const QString target = dir.filePath("FrancePro.txt");
        if (installedRows > 0)
            QVERIFY(writeBytes(target, manyRows(installedRows)));
        const QByteArray before = bytesOf(target);
        QVERIFY(writeBytes(dir.filePath("download.txt"), manyRows(downloadedRows)));
        QCOMPARE(installDownloadedTable(dir.filePath("download.txt"), target, kToday), installs);
        if (installs)
            QCOMPARE(bytesOf(target), QByteArray(manyRows(downloadedRows)).replace("\n", "\r\n"));
        else
            QCOMPARE(bytesOf(target), before);
    }

    void update_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QStringList>("responses");  // one per shipped table, in order
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<int>("missing");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<int>("requests");

        // Each table arrived is followed by the request of its signature.
        QTest::newRow("all five fetched")
            << "server" << QStringList{"lf", "crlf", "lf", "lf", "crlf"} << kShipped << 0 << false << 10;
        QTest::newRow("bad files keep the previous tables")
            << "server" << QStringList{"html", "404", "empty", "cut", "lf"}
            << QStringList{"Taux1Belgique.txt"} << 4 << false << 9;
        QTest::newRow("unsigned or badly signed tables keep the previous ones")
            << "server" << QStringList{"lf", "lf/unsigned", "lf/other-key", "lf/tampered", "crlf"}
            << QStringList{"FrancePart.txt", "Taux1Belgique.txt"} << 3 << false << 10;
        QTest::newRow("server silent on the second: the rest is skipped")
            << "server" << QStringList{"lf", "silent", "lf", "lf", "lf"} << QStringList{"FrancePart.txt"}
            << 4 << true << 3;
        QTest::newRow("connection refused: nothing more is tried")
            << "refused" << QStringList{"lf", "lf", "lf", "lf", "lf"} << QStringList() << 5 << true << 0;
        QTest::newRow("offline: nothing is downloaded")
            << "offline" << QStringList{"lf", "lf", "lf", "lf", "lf"} << QStringList() << 5 << true << 0;
        QTest::newRow("plain http address: nothing is asked")
            << "plain" << QStringList{"lf", "lf", "lf", "lf", "lf"} << QStringList() << 5 << true << 0;
    }

    void update()
    {
        QFETCH(QString, site);
        QFETCH(QStringList, responses);
        QFETCH(QStringList, installed);
        QFETCH(int, missing);
        QFETCH(bool, unreachable);
        QFETCH(int, requests);

        TinyHttpServer server;
        for (int i = 0; i < kShipped.size(); ++i)
            serve(server, "/taux/" + kShipped[i], responses[i]);
        QTemporaryDir data;
        const QString temp = data.filePath("temp");
        QVERIFY(QDir().mkpath(temp));
        QByteArray earlierChecks;
        for (const QString &name : kShipped) {
            QVERIFY(writeBytes(data.filePath(name), kPrevious));
            // Left over from an earlier run: must not be installed as a fresh download.
            QVERIFY(writeBytes(QDir(temp).filePath(name), kCrLfTable));
            earlierChecks += name.toLatin1() + ";01/06/2026;01/01/1999\r\n";
        }
        const QString checks = data.filePath(kRateCheckFileName);
        QVERIFY(writeBytes(checks, earlierChecks));

        QElapsedTimer clock;
        clock.start();
        const UpdateOutcome outcome = updateShippedRateTables(siteFor(site, server, 500), data.path(), temp, kToday);
        QVERIFY(clock.elapsed() < kReturnBoundMs);

        QCOMPARE(outcome.missing, missing);
        QCOMPARE(outcome.refusals.size(), missing);
        QCOMPARE(outcome.siteUnreachable, unreachable);
        QCOMPARE(server.requests.size(), requests);
        for (const QString &name : kShipped)
            QCOMPARE(bytesOf(data.filePath(name)), installed.contains(name) ? kCrLfTable : kPrevious);
        QCOMPARE(filesIn(temp), QStringList());
        // A table installed was checked today; a table refused keeps the day of its last check.
        const RateCheckRecord record = readRateCheckRecord(data.path());
        for (const QString &name : kShipped) {
            const std::optional<RateCheck> check = record.checkOf(name);
            QVERIFY2(check, qPrintable(name));
            QCOMPARE(formatDate(check->checkedOn), installed.contains(name) ? "13/12/2026" : "01/06/2026");
            QCOMPARE(formatDate(check->newestRow), installed.contains(name) ? "01/07/2020" : "01/01/1999");
        }
    }

    // What the outcome says of each table left out, for the one who wonders why.
    void updateSaysWhy()
    {
        TinyHttpServer server;
        const QStringList responses{"lf/unsigned", "lf/other-key", "lf/tampered", "html", "lf"};
        for (int i = 0; i < kShipped.size(); ++i)
            serve(server, "/taux/" + kShipped[i], responses[i]);
        QTemporaryDir data;
        const UpdateOutcome outcome =
            updateShippedRateTables(siteFor("server", server), data.path(), data.filePath("temp"), kToday);
        QCOMPARE(outcome.installed, 1);
        QCOMPARE(outcome.refusals,
                 (QStringList{"FrancePart.txt : signature absente : réponse HTTP 404",
                              "FrancePro.txt : signature d'une autre clé ("
                                  + SigningKey::keyIdText(stranger.key().keyId()) + " au lieu de "
                                  + SigningKey::keyIdText(signer.key().keyId()) + ")",
                              "FranceBCE.txt : signature fausse : le fichier n'est pas celui qui a été signé",
                              "FranceBdF.txt : table refusée, celle en place est gardée"}));
        QVERIFY(!QFile::exists(data.filePath("FrancePart.txt")));
        QCOMPARE(bytesOf(data.filePath("Taux1Belgique.txt")), kCrLfTable);
    }

    // A site access the program makes checks with the release key: a file signed with any
    // other is refused, and the refusal names the key it expected.
    void releaseKeyByDefault()
    {
        TinyHttpServer server;
        serve(server, "/taux/FranceBdF.txt", "lf");
        SiteAccess site = siteFor("server", server);
        site.signingKey = SiteAccess().signingKey;
        QTemporaryDir dir;
        QString said;
        QVERIFY(!downloadFile(site, dir.path(), "FranceBdF.txt", "taux/FranceBdF.txt", &said));
        QVERIFY2(said.startsWith("signature d'une autre clé"), qPrintable(said));
        QVERIFY2(said.contains(SigningKey::keyIdText(releaseSigningKey().keyId())), qPrintable(said));
    }

    void reachable_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("response");
        QTest::addColumn<bool>("reachable");

        QTest::newRow("marker served") << "server" << "lf" << true;
        QTest::newRow("marker missing on the site") << "server" << "404" << false;
        QTest::newRow("server that never answers") << "server" << "silent" << false;
        QTest::newRow("connection refused") << "refused" << "lf" << false;
        QTest::newRow("plain http address") << "plain" << "lf" << false;
    }

    void reachable()
    {
        QFETCH(QString, site);
        QFETCH(QString, response);
        QFETCH(bool, reachable);

        TinyHttpServer server;
        server.route("/version/version.txt", responseOf(response));
        QTemporaryDir temp;
        QCOMPARE(siteReachable(siteFor(site, server, 500), temp.path()), reachable);
        QCOMPARE(filesIn(temp.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRateDownload)
#include "test_ratedownload.moc"

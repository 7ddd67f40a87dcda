#include "core/common/settingsstore.h"
#include "core/rates/ecbrefresh.h"
#include "core/rates/ratedownload.h"
#include "support/filebytes.h"
#include "support/tinyhttpserver.h"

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

        QTest::newRow("table with LF ends, kept as served") << "server" << "lf" << kLfTable;
        QTest::newRow("table with CR LF ends") << "server" << "crlf" << kCrLfTable;
        QTest::newRow("empty body arrives empty") << "server" << "empty" << QByteArray();
        QTest::newRow("404 page is not a file") << "server" << "404" << QByteArray("<missing>");
        QTest::newRow("connection closed before the announced length")
            << "server" << "short" << QByteArray("<missing>");
        QTest::newRow("body over 1 MB") << "server" << "huge" << QByteArray("<missing>");
        QTest::newRow("server that never answers") << "server" << "silent" << QByteArray("<missing>");
        QTest::newRow("connection refused") << "refused" << "lf" << QByteArray("<missing>");
        QTest::newRow("offline: nothing fetched") << "offline" << "lf" << QByteArray("<missing>");
        QTest::newRow("plain http address: refused") << "plain" << "lf" << QByteArray("<missing>");
    }

    void download()
    {
        QFETCH(QString, site);
        QFETCH(QString, response);
        QFETCH(QByteArray, file);

        TinyHttpServer server;
        server.route("/taux/FranceBdF.txt", responseOf(response));
        QTemporaryDir dir;
        const QString target = dir.filePath("FranceBdF.txt");
        // What was there before never passes for a fresh download.
        QVERIFY(writeBytes(target, kPrevious));

        QString error;
        QElapsedTimer clock;
        clock.start();
        const bool arrived =
            downloadFile(siteFor(site, server, 500), dir.path(), "FranceBdF.txt", "taux/FranceBdF.txt", &error);
        QVERIFY(clock.elapsed() < kReturnBoundMs);

        const bool expected = file != "<missing>";
        QCOMPARE(arrived, expected);
        QCOMPARE(bytesOf(target), file);
        QCOMPARE(error.isEmpty(), expected);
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

        QTest::newRow("all five fetched")
            << "server" << QStringList{"lf", "crlf", "lf", "lf", "crlf"} << kShipped << 0 << false << 5;
        QTest::newRow("bad files keep the previous tables")
            << "server" << QStringList{"html", "404", "empty", "cut", "lf"}
            << QStringList{"Taux1Belgique.txt"} << 4 << false << 5;
        QTest::newRow("server silent on the second: the rest is skipped")
            << "server" << QStringList{"lf", "silent", "lf", "lf", "lf"} << QStringList{"FrancePart.txt"}
            << 4 << true << 2;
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
            server.route("/taux/" + kShipped[i], responseOf(responses[i]));
        QTemporaryDir data;
        const QString temp = data.filePath("temp");
        QVERIFY(QDir().mkpath(temp));
        for (const QString &name : kShipped) {
            QVERIFY(writeBytes(data.filePath(name), kPrevious));
            // Left over from an earlier run: must not be installed as a fresh download.
            QVERIFY(writeBytes(QDir(temp).filePath(name), kCrLfTable));
        }

        QElapsedTimer clock;
        clock.start();
        const UpdateOutcome outcome = updateShippedRateTables(siteFor(site, server, 500), data.path(), temp, kToday);
        QVERIFY(clock.elapsed() < kReturnBoundMs);

        QCOMPARE(outcome.missing, missing);
        QCOMPARE(outcome.siteUnreachable, unreachable);
        QCOMPARE(server.requests.size(), requests);
        for (const QString &name : kShipped)
            QCOMPARE(bytesOf(data.filePath(name)), installed.contains(name) ? kCrLfTable : kPrevious);
        QCOMPARE(filesIn(temp), QStringList());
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

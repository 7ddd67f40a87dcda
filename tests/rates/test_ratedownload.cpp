/*
 * Checks the rate-table download path against a local HTTPS server. Each data row routes a canned
 * body, and by default a detached signature beside it. The test then calls downloadFile,
 * installDownloadedTable, updateShippedRateTables or siteReachable and compares the return value,
 * the bytes left on disk, the request count and the refusal text. serve, serverFor and siteFor
 * turn the short kind strings of the data tables into server routes, a TLS server whose
 * certificate the test trusts or does not, and a SiteAccess carrying address, time-out, budget and
 * key. The signer key pair is the one every SiteAccess built here trusts, while stranger signs
 * what must be refused. initTestCase runs before any test slot, so the proxy is off and the test
 * certificate is trusted before the first connection.
 */
#include "core/calc/ratecheckrecord.h"
#include "core/common/settingsstore.h"
#include "core/common/signaturecheck.h"
#include "core/rates/ecbrefresh.h"
#include "core/rates/ratedownload.h"
#include "support/filebytes.h"
#include "support/minisignkeypair.h"
#include "support/tlshttpserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace moratix;
using moratix::test::bytesOf;
using moratix::test::closedPort;
using moratix::test::kReturnBoundMs;
using moratix::test::Response;
using moratix::test::MinisignKeyPair;
using moratix::test::TinyHttpServer;
using moratix::test::TlsHttpServer;
using moratix::test::writeBytes;

namespace {

// Both tables hold 32 bytes of content rows, 16 per line in kLfTable, and are accepted everywhere;
// install turns either into kCrLfTable, so a replaced file always compares equal to kCrLfTable.
const QByteArray kLfTable = "01/01/2020;3,15\n01/07/2020;3,11\n";
const QByteArray kCrLfTable = "01/01/2020;3,15\r\n01/07/2020;3,11\r\n";
// The table assumed to be on disk before each call; its lone 1999 row makes an untouched file easy
// to tell from a replaced one.
const QByteArray kPrevious = "01/01/1999;9\r\n";
// Passed as today to install and update, which fixes the one-year-ahead limit: 13/12/2027 is
// accepted, 14/12/2027 refused.
const moratix::Date kToday = moratix::Date::fromYmd(2026, 12, 13);

// A table of `rows` rows three days apart from 01/01/1950, LF ends, as a site serves it.
QByteArray manyRows(int rows)
{
    // For rows = 3 this yields "01/01/1950;0,5\n04/01/1950;1,5\n07/01/1950;2,5\n": the dates are
    // strictly ascending and the rates cycle from 0,5 to 8,5, so only the row count can make
    // install refuse such a table.
    QByteArray out;
    for (int i = 0; i < rows; ++i)
        out += QDate(1950, 1, 1).addDays(3 * i).toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ';'
            + QByteArray::number(i % 9) + ",5\n";
    return out;
}
// Served with status 200 for "html" and with 404 for "404"; either way it is not a rate table and
// must never be installed.
const QByteArray kErrorPage = "<!DOCTYPE html>\n<html><head><title>Erreur</title></head>\n"
                              "<body><h1>Page introuvable</h1></body></html>\n";
// The tables the site publishes; the ECB's two come from the ECB itself.
const QStringList kShipped{"FrancePart.txt", "FrancePro.txt", "Taux1Belgique.txt"};

// When the maker signed: the tables installed from the site on 02/06/2026 at noon, and
// those the site serves now (MinisignKeyPair's default date, 13/12/2026).
constexpr qint64 kInstalledStamp = 1780401600;
// update() expects this stamp in the kept signature of every table it replaced, and
// kInstalledStamp in those it left alone.
constexpr qint64 kServedStamp = 1797183920;

// The third field is set only for "silent", the server that never answers, and the fourth only for
// "short", which announces 1000 bytes but sends the 32 of kLfTable. "huge" is 1536 × 1024 =
// 1,572,864 bytes, over the 1 MB limit its row names.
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
    if (kind == "malformed")
        return {200, "01/01/2020;3,15\n01/07/2020;n/c\n"};
    if (kind == "short")
        return {200, kLfTable, false, 1000};
    if (kind == "huge")
        return {200, QByteArray(1536 * 1024, '1')};
    if (kind == "silent")
        return {200, QByteArray(), true};
    // An unknown kind aborts the run instead of serving an empty default that could pass by
    // accident; the return below only gives every path a value.
    qFatal("unknown response kind in the test: %s", qPrintable(kind));
    return {};
}

// Hidden and system files are listed too, so a leftover temporary with a leading dot still fails
// the check, and sorting by name keeps list comparisons stable.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// Holds two key pairs for all slots: signer signs what must be accepted, and stranger signs what
// must be refused for being another key's.
class TestRateDownload : public QObject {
    Q_OBJECT

    MinisignKeyPair signer;
    MinisignKeyPair stranger;

    // Serves `kind` at `path` with its signature beside it. "lf/unsigned": no signature on
    // the site; "lf/other-key": signed by a key the program does not know; "lf/tampered":
    // the signature of another body; "lf/garbled": a signature file cut short;
    // "lf/older": signed before the installed tables were; "lf/undated": a trusted comment
    // without the signing date.
    void serve(TinyHttpServer &server, const QString &path, const QString &kind)
    {
        // "lf/tampered" splits into body "lf" and signature "tampered"; a plain "lf" leaves the
        // signature part empty, so the default signer signature is served.
        const QString body = kind.section(QLatin1Char('/'), 0, 0);
        const QString signature = kind.section(QLatin1Char('/'), 1);
        const Response response = responseOf(body);
        server.route(path, response);
        if (signature == "unsigned")
            return;
        // The default is signer's signature over the exact body. Each branch below replaces it,
        // and "garbled" drops the last 20 characters of it.
        QByteArray text = signer.signature(response.body);
        if (signature == "other-key")
            text = stranger.signature(response.body);
        else if (signature == "tampered")
            text = signer.signature(response.body + "01/01/2021;0\n");
        else if (signature == "garbled")
            text.chop(20);
        else if (signature == "older")
            text = signer.signature(response.body, kInstalledStamp - 24 * 3600);
        else if (signature == "undated")
            text = signer.signatureParts(response.body, "file:" + path.toLatin1()).text();
        // Every kind except "unsigned" gets its ".minisig" route. An unsigned table's signature
        // request therefore gets the server's 404, the "réponse HTTP 404" the refusal quotes.
        server.route(path + ".minisig", Response{200, text});
    }

    // The test's own site, in https as the program's: with a certificate the test does not
    // trust for "untrusted", with the one it trusts for any other kind.
    static std::unique_ptr<TinyHttpServer> serverFor(const QString &kind)
    {
        // Both kinds are returned as TinyHttpServer, so download, update and reachable share one
        // code path whatever certificate is served.
        return std::make_unique<TlsHttpServer>(kind == "untrusted" ? "stranger" : "localhost");
    }

    // "server" and "untrusted": the test's own server; "refused": a closed local port;
    // "offline": no download at all; "plain": the server's address in plain HTTP, as the
    // settings could give it; "budget": the start-up's budget, shorter than a download's
    // time-out, for everything together.
    SiteAccess siteFor(const QString &kind, const TinyHttpServer &server, int timeoutMs = 2500)
    {
        // Tests pass 1000 ms, so a silent server ends well within kReturnBoundMs. "refused" and
        // "plain" still get a running server; only the address points elsewhere or drops https,
        // which is why update expects 0 requests for them.
        SiteAccess site;
        site.timeoutMs = timeoutMs;
        if (kind == "refused")
            site.baseAddress = QStringLiteral("https://127.0.0.1:%1/").arg(closedPort());
        else if (kind == "plain")
            site.baseAddress = QStringLiteral("http://127.0.0.1:%1/").arg(server.port());
        else
            site.baseAddress = server.base();
        // Only "offline" marks the site unreachable up front; every other kind tries the network.
        site.online = kind != "offline";
        // Here the per-download time-out stays 2500 ms, but the 800 ms deadline covers the whole
        // refresh, so the silent table must end on the budget rather than on its own time-out.
        if (kind == "budget") {
            site.timeoutMs = 2500;
            site.budget = QDeadlineTimer(800);
        }
        // Every kind trusts signer's key; releaseKeyByDefault puts the default key back
        // afterwards.
        site.signingKey = signer.key();
        return site;
    }

private slots:
    void initTestCase()
    {
        // The test server is local; no proxy of the machine may stand in between.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        // Must run before any TlsHttpServer is contacted, or the "localhost" certificate would be
        // refused like the "stranger" one.
        moratix::test::trustTestCertificate();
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
        // Writing only non-null settings keeps "missing" and "blank" apart in the settings file.
        if (!setting.isNull())
            QVERIFY(settings.write(name, setting));
        // The row's name picks which reader is checked: AdresseBCE goes to ecbBaseAddress,
        // anything else to siteBaseAddress.
        QCOMPARE(name == "AdresseBCE" ? ecbBaseAddress(settings) : siteBaseAddress(settings), address);
    }

    void download_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("response");
        QTest::addColumn<QByteArray>("file");  // "<missing>" when nothing may arrive
        QTest::addColumn<QString>("error");    // how the error starts, when it is ours

        // An empty error column only requires said to start with "", which always holds; for
        // failing rows of that kind the check that counts is that said is not empty.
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
        QTest::newRow("plain http address: refused")
            << "plain" << "lf" << QByteArray("<missing>") << "adresse refusée, seul https est accepté";
        QTest::newRow("certificate the test does not trust")
            << "untrusted" << "lf" << QByteArray("<missing>") << "connexion sécurisée impossible";
        // The body itself arrives whole; it is the missing signature beside it that makes the
        // download fail.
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

        // Every row starts a server, even those whose SiteAccess never reaches it.
        const std::unique_ptr<TinyHttpServer> server = serverFor(site);
        // Served under "/taux/", while downloadFile is handed the relative "taux/FranceBdF.txt",
        // which the base address with its trailing slash completes.
        serve(*server, "/taux/FranceBdF.txt", response);
        QTemporaryDir dir;
        const QString target = dir.filePath("FranceBdF.txt");
        // What was there before never passes for a fresh download.
        QVERIFY(writeBytes(target, kPrevious));

        QString said;
        QElapsedTimer clock;
        clock.start();
        // The clock bounds the call even for the silent server, whose answer never comes.
        const bool arrived =
            downloadFile(siteFor(site, *server, 1000), dir.path(), "FranceBdF.txt", "taux/FranceBdF.txt", &said);
        QVERIFY(clock.elapsed() < kReturnBoundMs);

        // Success is expected exactly when a file is given. On failure bytesOf must report
        // "<missing>" and said must carry a reason.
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

        // LF ends become CR LF in the installed file; this is the form every accepted row below
        // expects.
        QTest::newRow("two lines ended by LF become two CR LF lines") << kLfTable << kCrLfTable;
        // Both line ends are accepted, so a last line without its LF is a line like the
        // others rather than a fragment to drop.
        QTest::newRow("last line without LF is kept")
            << QByteArray("01/01/2020;3,15\n01/07/2020;3,11") << kCrLfTable;
        QTest::newRow("CR LF ends") << kCrLfTable << kCrLfTable;
        QTest::newRow("mixed ends") << QByteArray("01/01/2020;3,15\r\n01/07/2020;3,11\n") << kCrLfTable;
        // A dotted rate and an empty line are copied as they are, apart from line ends, while a
        // line of blanks further down makes the whole table refused.
        QTest::newRow("dotted rate and empty line kept as served")
            << QByteArray("01/01/2020;3.15\n\n01/07/2020;3,11\n")
            << QByteArray("01/01/2020;3.15\r\n\r\n01/07/2020;3,11\r\n");
        // The three bytes before the first date are the UTF-8 byte order mark, and they are not
        // written to the target.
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
        // Rates from -10 to 100 inclusive are kept; -10,01, 100,5 and 3E38 are refused.
        QTest::newRow("rates of -10 and 100 % kept")
            << QByteArray("01/01/2020;-10\n01/07/2020;100\n") << QByteArray("01/01/2020;-10\r\n01/07/2020;100\r\n");
        QTest::newRow("rate below -10 %") << QByteArray("01/01/2020;-10,01\n") << kPrevious;
        QTest::newRow("rate over 100 %") << QByteArray("01/01/2020;3,15\n01/07/2020;100,5\n") << kPrevious;
        QTest::newRow("rate of the single-precision range") << QByteArray("01/01/2020;3E38\n") << kPrevious;
        // One row past kMaxDownloadedRows is refused, while exactly that many is installed in
        // installNeverShortensTheHistory.
        QTest::newRow("more rows than any table has") << manyRows(kMaxDownloadedRows + 1) << kPrevious;
    }

    // The download sits in download.txt and the destination starts as kPrevious. The call must
    // succeed exactly when the row expects new content, and the destination must then hold it, or
    // otherwise keep kPrevious byte for byte.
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

    // A missing source is a refusal like any other, and the installed table is not touched.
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
        // Both counts go through manyRows, so the tables differ only in length. For 40 installed
        // and 39 downloaded the install is refused, while 40 and 40 is accepted.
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
        // Taken before the install so that a refusal can be shown to leave the file byte for byte
        // as it was.
        const QByteArray before = bytesOf(target);
        QVERIFY(writeBytes(dir.filePath("download.txt"), manyRows(downloadedRows)));
        QCOMPARE(installDownloadedTable(dir.filePath("download.txt"), target, kToday), installs);
        if (installs)
            QCOMPARE(bytesOf(target), QByteArray(manyRows(downloadedRows)).replace("\n", "\r\n"));
        else
            QCOMPARE(bytesOf(target), before);
    }

    // The start-up refresh over https, the installed tables having come from the site with
    // their signatures: whatever the site does, the call returns, a table is replaced only
    // by a longer or as long one, signed by the key and not before the installed one.
    void update_data()
    {
        QTest::addColumn<QString>("site");
        // The responses follow the order of kShipped, and each may carry a signature kind after a
        // slash, as serve reads it.
        QTest::addColumn<QStringList>("responses");  // one per shipped table, in order
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<int>("missing");
        QTest::addColumn<bool>("unreachable");
        // requests counts the HTTP requests the server saw. For "html", "404", "lf" that is 2 + 1
        // + 2 = 5, since a 404 table is never followed by a signature request.
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("why");  // what the refusals say, when some are expected

        // Each table arrived is followed by the request of its signature.
        QTest::newRow("all three fetched")
            << "server" << QStringList{"lf", "crlf", "crlf"} << kShipped << 0 << false << 6 << QString();
        QTest::newRow("bad files keep the previous tables")
            << "server" << QStringList{"html", "404", "lf"} << QStringList{"Taux1Belgique.txt"} << 2 << false << 5
            << "FrancePart.txt : table refusée";
        // All three bodies arrive with 200, so each is followed by its signature request, 6 in
        // all, and only then does install refuse the empty and the cut ones.
        QTest::newRow("empty or cut files keep the previous tables")
            << "server" << QStringList{"empty", "cut", "lf"} << QStringList{"Taux1Belgique.txt"} << 2 << false << 6
            << "FrancePart.txt : table refusée";
        // A cut connection is not followed by a signature request, so this gives 1 + 2 + 2 = 5
        // requests.
        QTest::newRow("cut connection, bad rate, cut signature: the previous tables stay")
            << "server" << QStringList{"short", "malformed", "lf/garbled"} << QStringList() << 3 << false << 5
            << "FrancePro.txt : table refusée";
        QTest::newRow("unsigned or badly signed tables keep the previous ones")
            << "server" << QStringList{"lf/unsigned", "lf/other-key", "crlf"} << QStringList{"Taux1Belgique.txt"}
            << 2 << false << 6 << "signature d'une autre clé";
        QTest::newRow("a tampered table keeps the previous one")
            << "server" << QStringList{"lf", "lf/tampered", "crlf"}
            << QStringList{"FrancePart.txt", "Taux1Belgique.txt"} << 1 << false << 6 << "signature fausse";
        // The first table is signed a day before the installed one and the third has no date, so
        // both are refused against the dated kept signatures; only FrancePro.txt is replaced.
        QTest::newRow("older signed tables replayed: refused")
            << "server" << QStringList{"lf/older", "lf", "lf/undated"} << QStringList{"FrancePro.txt"} << 2 << false
            << 6 << "plus ancienne que la table installée";
        // The silent second table ends the refresh, and the third is never asked: 2 requests for
        // the first, 1 for the second.
        QTest::newRow("server silent on the second: the rest is skipped")
            << "server" << QStringList{"lf", "silent", "lf"} << QStringList{"FrancePart.txt"} << 2 << true << 3
            << "FrancePro.txt : pas de réponse dans le délai";
        QTest::newRow("the budget runs out while the site holds an answer")
            << "budget" << QStringList{"lf", "silent", "lf"} << QStringList{"FrancePart.txt"} << 2 << true << 3
            << "FrancePro.txt : pas de réponse dans le délai";
        // The TLS handshake fails before any HTTP request, so the server counts 0, and the first
        // failure stops the rest.
        QTest::newRow("certificate the test does not trust: nothing more is tried")
            << "untrusted" << QStringList{"lf", "lf", "lf"} << QStringList() << 3 << true << 0
            << "FrancePart.txt : connexion sécurisée impossible, certificat du site refusé";
        QTest::newRow("connection refused: nothing more is tried")
            << "refused" << QStringList{"lf", "lf", "lf"} << QStringList() << 3 << true << 0
            << "FrancePro.txt : site injoignable";
        QTest::newRow("offline: nothing is downloaded")
            << "offline" << QStringList{"lf", "lf", "lf"} << QStringList() << 3 << true << 0
            << "FrancePart.txt : hors ligne";
        QTest::newRow("plain http address: nothing is asked")
            << "plain" << QStringList{"lf", "lf", "lf"} << QStringList() << 3 << true << 0
            << "seul https est accepté";
    }

    void update()
    {
        QFETCH(QString, site);
        QFETCH(QStringList, responses);
        QFETCH(QStringList, installed);
        QFETCH(int, missing);
        QFETCH(bool, unreachable);
        QFETCH(int, requests);
        QFETCH(QString, why);

        // One route and its signature for each shipped table, in the order of kShipped.
        const std::unique_ptr<TinyHttpServer> server = serverFor(site);
        for (int i = 0; i < kShipped.size(); ++i)
            serve(*server, "/taux/" + kShipped[i], responses[i]);
        QTemporaryDir data;
        const QString temp = data.filePath("temp");
        QVERIFY(QDir().mkpath(temp));
        // Signed at kInstalledStamp and written beside every installed table, this kept signature
        // sets the date a download must not precede.
        const QByteArray keptSignature = signer.signature(kPrevious, kInstalledStamp);
        QByteArray earlierChecks;
        for (const QString &name : kShipped) {
            QVERIFY(writeBytes(data.filePath(name), kPrevious));
            QVERIFY(writeBytes(data.filePath(signatureFileName(name)), keptSignature));
            // Left over from an earlier run: must not be installed as a fresh download.
            QVERIFY(writeBytes(QDir(temp).filePath(name), kCrLfTable));
            // Each table is recorded as checked on 01/06/2026 with 01/01/1999 as its newest row,
            // which is the only row in kPrevious.
            earlierChecks += name.toLatin1() + ";01/06/2026;01/01/1999\r\n";
        }
        const QString checks = data.filePath(kRateCheckFileName);
        QVERIFY(writeBytes(checks, earlierChecks));

        QElapsedTimer clock;
        clock.start();
        const UpdateOutcome outcome = updateShippedRateTables(siteFor(site, *server, 1000), data.path(), temp, kToday);
        QVERIFY(clock.elapsed() < kReturnBoundMs);

        QCOMPARE(outcome.missing, missing);
        // Each missing table has exactly one refusal line.
        QCOMPARE(outcome.refusals.size(), missing);
        QCOMPARE(outcome.siteUnreachable, unreachable);
        QCOMPARE(server->requests.size(), requests);
        // An empty why is contained in any text, so rows without expected refusals pass this check
        // trivially.
        QVERIFY2(outcome.refusals.join('\n').contains(why), qPrintable(outcome.refusals.join('\n')));
        // The refresh asks the site only for the three shipped tables, never for FranceBCE or
        // FranceBdF.
        for (const QString &request : std::as_const(server->requests))
            QVERIFY2(!request.contains("FranceBCE") && !request.contains("FranceBdF"), qPrintable(request));
        for (const QString &name : kShipped) {
            // Whether served as "lf" or "crlf", an installed table ends as kCrLfTable.
            QCOMPARE(bytesOf(data.filePath(name)), installed.contains(name) ? kCrLfTable : kPrevious);
            // The signature kept is that of the table installed, for its date.
            const SignatureCheck kept = verifyTrustedComment(bytesOf(data.filePath(signatureFileName(name))), signer.key());
            QCOMPARE(signedTimestamp(kept.trustedComment), installed.contains(name) ? kServedStamp : kInstalledStamp);
        }
        // Both the leftovers written before the call and this run's downloads are gone from temp.
        QCOMPARE(filesIn(temp), QStringList());
        // A table installed was checked today; a table refused keeps the day of its last check.
        const RateCheckRecord record = readRateCheckRecord(data.path());
        for (const QString &name : kShipped) {
            const std::optional<RateCheck> check = record.checkOf(name);
            QVERIFY2(check, qPrintable(name));
            QCOMPARE(formatDate(check->checkedOn), installed.contains(name) ? "13/12/2026" : "01/06/2026");
            // 01/07/2020 is the last row of kLfTable.
            QCOMPARE(formatDate(check->newestRow), installed.contains(name) ? "01/07/2020" : "01/01/1999");
        }
    }

    // A signed table replaces the installed one only if it was not signed before it. The
    // mark is the installed table's kept signature, when it is the key's and the table is
    // still there.
    void replay_data()
    {
        QTest::addColumn<QString>("kept");   // the signature beside the installed table
        QTest::addColumn<qint64>("offered"); // when the downloaded table was signed, -1: undated
        QTest::addColumn<QString>("refusal");

        // The offered stamps are all measured from kInstalledStamp, in seconds.
        const qint64 day = 24 * 3600;
        QTest::newRow("shipped table, nothing kept: any signed table")
            << "none" << kInstalledStamp - 400 * day << QString();
        QTest::newRow("signed a day later") << "dated" << kInstalledStamp + day << QString();
        // An equal stamp is accepted: only a strictly earlier signature counts as a replay.
        QTest::newRow("the same signature again") << "dated" << kInstalledStamp << QString();
        // One second before noon is still 02/06/2026, so both dates in the refusal read the same,
        // yet the table is refused.
        QTest::newRow("signed a second before: a replay") << "dated" << kInstalledStamp - 1
            << "FrancePart.txt : table signée le 02/06/2026, plus ancienne que la table installée (signée le "
               "02/06/2026), celle en place est gardée";
        QTest::newRow("signed a day before: a replay") << "dated" << kInstalledStamp - day
            << "FrancePart.txt : table signée le 01/06/2026, plus ancienne que la table installée (signée le "
               "02/06/2026), celle en place est gardée";
        QTest::newRow("undated signature after a dated one") << "dated" << qint64(-1)
            << "FrancePart.txt : signature sans date, rien ne la dit plus récente que la table installée (signée le "
               "02/06/2026), celle en place est gardée";
        QTest::newRow("undated signature, nothing kept") << "none" << qint64(-1) << QString();
        // A kept signature that signer's key cannot verify sets no date, so even an earlier table
        // is accepted.
        QTest::newRow("kept signature of another key: no mark") << "other-key" << kInstalledStamp - day << QString();
        QTest::newRow("kept signature with its date edited: no mark")
            << "edited" << kInstalledStamp - day << QString();
        QTest::newRow("installed table deleted, its signature left: no mark")
            << "orphan" << kInstalledStamp - day << QString();
    }

    void replay()
    {
        QFETCH(QString, kept);
        QFETCH(qint64, offered);
        QFETCH(QString, refusal);

        // Three ascending rows that are acceptable on their own, so only the signature dates
        // decide.
        const QByteArray served = manyRows(3);
        // An undated signature carries only "file:FrancePart.txt" as its trusted comment.
        const QByteArray servedSignature = offered < 0 ? signer.signatureParts(served, "file:FrancePart.txt").text()
                                                       : signer.signature(served, offered);
        // Only FrancePart.txt is routed; the other two shipped tables get 404 and can add refusals
        // of their own after it.
        TlsHttpServer server;
        server.route("/taux/FrancePart.txt", Response{200, served});
        server.route("/taux/FrancePart.txt.minisig", Response{200, servedSignature});
        QTemporaryDir data;
        const QString table = data.filePath("FrancePart.txt");
        const QString signature = signatureFileName(table);
        // "orphan" leaves the table out while still writing its signature below.
        if (kept != "orphan")
            QVERIFY(writeBytes(table, kPrevious));
        QByteArray keptText = signer.signature(kPrevious, kInstalledStamp);
        if (kept == "other-key")
            keptText = stranger.signature(kPrevious, kInstalledStamp);
        else if (kept == "edited")
            keptText.replace("timestamp:" + QByteArray::number(kInstalledStamp), "timestamp:1");
        if (kept != "none")
            QVERIFY(writeBytes(signature, keptText));
        // Taken so that a refusal can be shown to leave both the table and its signature exactly
        // as they were, including absent ones.
        const QByteArray tableBefore = bytesOf(table);
        const QByteArray signatureBefore = bytesOf(signature);

        const UpdateOutcome outcome =
            updateShippedRateTables(siteFor("server", server), data.path(), data.filePath("temp"), kToday);
        QCOMPARE(outcome.installed, refusal.isEmpty() ? 1 : 0);
        // FrancePart.txt is fetched first, so its refusal, when there is one, is refusals[0];
        // value(0) gives an empty string when the list is empty.
        QCOMPARE(outcome.refusals.value(0).startsWith("FrancePart.txt"), !refusal.isEmpty());
        if (!refusal.isEmpty()) {
            QCOMPARE(outcome.refusals.first(), refusal);
            QCOMPARE(bytesOf(table), tableBefore);
            QCOMPARE(bytesOf(signature), signatureBefore);
        } else {
            // On acceptance the table is written with CR LF ends and the signature file is the
            // served one, byte for byte.
            QCOMPARE(bytesOf(table), QByteArray(served).replace("\n", "\r\n"));
            QCOMPARE(bytesOf(signature), servedSignature);
        }
    }

    void updateSaysWhy_data()
    {
        QTest::addColumn<QStringList>("responses");  // one per shipped table, in order
        QTest::addColumn<QStringList>("refusals");
        // The refusal names the key found first and then the expected one, both as keyIdText.
        QTest::newRow("no signature, another key's")
            << QStringList{"lf/unsigned", "lf/other-key", "lf"}
            << QStringList{"FrancePart.txt : signature absente : réponse HTTP 404",
                           "FrancePro.txt : signature d'une autre clé ("
                               + SigningKey::keyIdText(stranger.key().keyId()) + " au lieu de "
                               + SigningKey::keyIdText(signer.key().keyId()) + ")"};
        // The refusal for the HTML page says the installed table is kept even though the data
        // folder here starts empty.
        QTest::newRow("a tampered table, a page that is no table")
            << QStringList{"lf/tampered", "html", "lf"}
            << QStringList{"FrancePart.txt : signature fausse : le fichier n'est pas celui qui a été signé",
                           "FrancePro.txt : table refusée, celle en place est gardée"};
    }

    // What the outcome says of each table left out, for the one who wonders why.
    void updateSaysWhy()
    {
        QFETCH(QStringList, responses);
        QFETCH(QStringList, refusals);
        TlsHttpServer server;
        for (int i = 0; i < kShipped.size(); ++i)
            serve(server, "/taux/" + kShipped[i], responses[i]);
        // The empty data folder holds no installed table and no kept signature, so no replay date
        // applies and the third "lf" table installs.
        QTemporaryDir data;
        const UpdateOutcome outcome =
            updateShippedRateTables(siteFor("server", server), data.path(), data.filePath("temp"), kToday);
        QCOMPARE(outcome.installed, 1);
        QCOMPARE(outcome.refusals, refusals);
        // A refused table is not created when none was installed.
        QVERIFY(!QFile::exists(data.filePath("FrancePart.txt")));
        QCOMPARE(bytesOf(data.filePath("Taux1Belgique.txt")), kCrLfTable);
    }

    // A site access the program makes checks with the release key: a file signed with any
    // other is refused, and the refusal names the key it expected.
    void releaseKeyByDefault()
    {
        TlsHttpServer server;
        serve(server, "/taux/FranceBdF.txt", "lf");
        SiteAccess site = siteFor("server", server);
        // A default SiteAccess carries the release key, so signer's signature on the served file
        // must be refused and the refusal must name the release key's id.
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
        QTest::newRow("certificate the test does not trust") << "untrusted" << "lf" << false;
    }

    void reachable()
    {
        QFETCH(QString, site);
        QFETCH(QString, response);
        QFETCH(bool, reachable);

        const std::unique_ptr<TinyHttpServer> server = serverFor(site);
        // The reachability check asks for this marker path, and the row's response kind decides
        // what it gets.
        server->route("/version/version.txt", responseOf(response));
        QTemporaryDir temp;
        QCOMPARE(siteReachable(siteFor(site, *server, 1000), temp.path()), reachable);
        // The check leaves nothing behind in the temporary folder it was given.
        QCOMPARE(filesIn(temp.path()), QStringList());
    }
};

// No widgets are needed here; the test only needs an event loop for the network calls.
QTEST_GUILESS_MAIN(TestRateDownload)
#include "test_ratedownload.moc"

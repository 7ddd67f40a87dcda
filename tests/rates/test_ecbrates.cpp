/*
 * Tests the refresh of rate tables from the ECB data service: reading its CSV answer into rate
 * decisions, merging them after an installed table, building the request path, and the whole
 * refresh against a local https server. A body goes through readEcbSeries into decisions, and
 * mergeEcbDecisions turns those into a longer table. refreshEcbTable runs both steps and writes
 * the table file and the check record in a temporary data folder. The fixed kToday keeps the
 * plausibility limits and the recorded day stable across runs. initTestCase must run first, so
 * requests bypass any proxy and the local server's certificate is trusted.
 */
#include "core/calc/ratecheckrecord.h"
#include "core/calc/ratetablekind.h"
#include "core/calc/ratetablereading.h"
#include "core/common/datafolders.h"
#include "core/common/textfile.h"
#include "core/rates/ecbrefresh.h"
#include "support/filebytes.h"
#include "support/tlshttpserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::bytesOf;
using moratix::test::closedPort;
using moratix::test::kReturnBoundMs;
using moratix::test::Response;
using moratix::test::TlsHttpServer;
using moratix::test::writeBytes;

namespace {

// Fixed "today" passed to every reading and refresh: observation days more than a year after it
// are refused, and a successful refresh writes it into the check record.
const Date kToday = Date::fromYmd(2026, 12, 13);
// Series key the readings expect; a line whose KEY names another series is refused, and
// RateTableKind::ecb() must name this same key.
const QString kMrr = QStringLiteral("D.U2.EUR.4F.KR.MRR_FR.LEV");
// Folder of the tables shipped with the program, used both as the fallback folder of DataFolders
// and as the source of expected bytes.
const QString kShippedRates = QStringLiteral(MORATIX_SHIPPED_DATA "/rates");

// Ten columns, so refusals count a line's fields against "10 de l'en-tête".
const QByteArray kHeader = "KEY,FREQ,REF_AREA,CURRENCY,PROVIDER_FM,INSTRUMENT_FM,PROVIDER_FM_ID,DATA_TYPE_FM,"
                           "TIME_PERIOD,OBS_VALUE\n";

// One line of the service's "dataonly" CSV for the main refinancing rate.
QByteArray mrrLine(const char *day, const char *value)
{
    // The KEY field is the series key with an "FM." prefix, and the eight fixed fields plus day
    // and value make the ten columns of kHeader; the trailing LF lets chopped(1) build a last line
    // without its end.
    return QByteArray("FM.D.U2.EUR.4F.KR.MRR_FR.LEV,D,U2,EUR,4F,KR,MRR_FR,LEV,") + day + ',' + value + '\n';
}

QByteArray fixture(const QString &name)
{
    return bytesOf(QStringLiteral(MORATIX_TEST_DATA "/ecb/") + name);
}

// Decisions as "dd/mm/yyyy;rate" (the rate in its plain form), to compare as text.
QStringList decisionTexts(const std::vector<RateDecision> &decisions)
{
    // Turns decisions into comparable text: toPlainString drops trailing zeros and uses a dot, so
    // a table's 2,40 comes out as 2.4.
    QStringList texts;
    for (const RateDecision &d : decisions)
        texts << formatDate(d.date) + ';' + QString::fromStdString(d.rate.toPlainString());
    return texts;
}

RateTable tableOf(const QStringList &lines)
{
    // Aborts the whole run rather than failing one row, since each caller passes a table the test
    // itself wrote or ships.
    const RateTableReading reading = readRateTable(lines);
    if (!reading.isUsable())
        qFatal("unusable table in the test");
    return reading.table;
}

std::vector<RateDecision> decisionsOf(const QStringList &texts)
{
    std::vector<RateDecision> decisions;
    // Reuses the table reader so the series can be written as "day;rate" texts; each row's start
    // day and rate become one decision, in row order.
    for (const RatePeriod &row : readRateTable(texts).table.rows)
        decisions.push_back({row.start, row.rate});
    return decisions;
}

// The ECB's service played by the local https server.
SiteAccess localEcb(const TlsHttpServer &server)
{
    // Only the base address is set; the refresh test overrides the timeout, budget or address per
    // row.
    SiteAccess ecb;
    ecb.baseAddress = server.base();
    return ecb;
}

// An HTML error page: the reader refuses it as a web page even when it comes with status 200.
const QByteArray kErrorPage = "<!DOCTYPE html>\n<html><head><title>503</title></head>\n"
                              "<body><h1>Service unavailable</h1></body></html>\n";

} // namespace

class TestEcbRates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        // Trusts the certificate of the local server; the "untrusted" refresh row serves under
        // another name, whose certificate stays refused.
        moratix::test::trustTestCertificate();
    }

    void readSeries_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("decisions");
        // An empty refusal is contained in any text, so rows that should be read check only that
        // the reading is usable.
        QTest::addColumn<QString>("refusal"); // words of the reason; empty when read

        // The dataonly fixture yields two decisions, the later one being newer than the installed
        // tables.
        QTest::newRow("dataonly answer") << fixture("mrr_fr_dataonly.csv")
                                         << QStringList{"17/06/2026;2.4", "28/10/2026;2.65"} << QString();
        // Despite attributes, quoted commas and CR LF ends, only the rate changes are kept.
        QTest::newRow("full answer: attributes, quoted commas, CR LF")
            << fixture("mrr_fr_full_history.csv")
            << QStringList{"01/01/1999;3", "09/06/2000;4.25", "15/10/2008;3.75", "17/06/2026;2.4", "28/10/2026;2.65"}
            << QString();
        // Columns are found by their header names, the byte-order mark is skipped and KEY is
        // optional.
        QTest::newRow("columns in another order, no KEY, UTF-8 mark")
            << QByteArray("\xEF\xBB\xBF" "OBS_VALUE,FREQ,TIME_PERIOD\n2.15,D,2025-06-11\n2.4,D,2026-06-17\n")
            << QStringList{"11/06/2025;2.15", "17/06/2026;2.4"} << QString();
        // Equal rates on consecutive days collapse: 2.15, 2.15, 2.4, 2.4, 2.15 gives three
        // decisions, the return to 2.15 counting as a change.
        QTest::newRow("a rate repeated day after day: its changes only")
            << kHeader + mrrLine("2026-06-15", "2.15") + mrrLine("2026-06-16", "2.15") + mrrLine("2026-06-17", "2.4")
                   + mrrLine("2026-06-18", "2.4") + mrrLine("2026-06-19", "2.15")
            << QStringList{"15/06/2026;2.15", "17/06/2026;2.4", "19/06/2026;2.15"} << QString();
        QTest::newRow("last line without its end") << kHeader + mrrLine("2026-06-17", "2.4").chopped(1)
                                                    << QStringList{"17/06/2026;2.4"} << QString();

        // Refused rows expect no decision at all, however many lines were readable before the
        // fault.
        const QStringList none;
        QTest::newRow("empty body") << QByteArray() << none << "la réponse est vide";
        QTest::newRow("blanks only") << QByteArray(" \r\n\n") << none << "la réponse est vide";
        QTest::newRow("HTML error page") << kErrorPage << none << "page web";
        QTest::newRow("SDMX-ML instead of CSV")
            << QByteArray("<?xml version=\"1.0\"?>\n<message:GenericData/>\n") << none << "document XML";
        QTest::newRow("header alone") << kHeader << none << "aucune observation";
        QTest::newRow("no header") << mrrLine("2026-06-17", "2.4") + mrrLine("2026-10-28", "2.65") << none
                                   << "pas de ligne d'en-tête";
        QTest::newRow("no OBS_VALUE column") << QByteArray("KEY,TIME_PERIOD\nFM.D.U2.EUR.4F.KR.MRR_FR.LEV,2026-06-17\n")
                                             << none << "la colonne OBS_VALUE manque";
        QTest::newRow("no TIME_PERIOD column") << QByteArray("KEY,OBS_VALUE\nFM.D.U2.EUR.4F.KR.MRR_FR.LEV,2.4\n")
                                               << none << "la colonne TIME_PERIOD manque";
        QTest::newRow("a line without a comma")
            << kHeader + "2026-06-17\n" << none << "ligne 2 : 1 colonne au lieu des 10";
        QTest::newRow("cut in the middle of a line")
            << kHeader + mrrLine("2026-06-17", "2.4") + "FM.D.U2.EUR.4F.KR.MRR_FR.LEV,D,U2,EU" << none
            << "ligne 3 : 4 colonnes au lieu des 10";
        // Chopping the final LF of "2." leaves a value that is not a rate, unlike a line that only
        // lacks its end.
        QTest::newRow("cut inside the last value")
            << kHeader + mrrLine("2026-06-17", "2.4") + mrrLine("2026-10-28", "2.").chopped(1) << none
            << "ligne 3 : taux illisible « 2. »";
        QTest::newRow("day that does not exist") << kHeader + mrrLine("2026-02-30", "2.4") << none
                                                 << "ligne 2 : date illisible « 2026-02-30 »";
        QTest::newRow("French date") << kHeader + mrrLine("17/06/2026", "2.4") << none
                                     << "ligne 2 : date illisible";
        QTest::newRow("missing observation") << kHeader + mrrLine("2026-06-17", "NaN") << none
                                             << "ligne 2 : taux illisible « NaN »";
        // Rates must be plain decimals; an exponent form is refused even when its value would be
        // plausible.
        QTest::newRow("exponent") << kHeader + mrrLine("2026-06-17", "2.4E0") << none << "taux illisible";
        // Days must strictly increase: a day going back and the same day twice are both refused.
        QTest::newRow("dates going back")
            << kHeader + mrrLine("2026-10-28", "2.65") + mrrLine("2026-06-17", "2.4") << none
            << "ligne 3 : le 17/06/2026 ne suit pas le 28/10/2026";
        QTest::newRow("same day twice")
            << kHeader + mrrLine("2026-06-17", "2.4") + mrrLine("2026-06-17", "2.4") << none << "ligne 3 : le 17/06/2026";
        // Plausibility bounds on the rate: 240 is too high and -10.5 falls below the -10 % floor.
        QTest::newRow("absurd rate") << kHeader + mrrLine("2026-06-17", "240") << none
                                     << "ligne 2 : taux invraisemblable « 240 »";
        QTest::newRow("rate below -10 %") << kHeader + mrrLine("2026-06-17", "-10.5") << none << "taux invraisemblable";
        // Day bounds come from kToday: more than a year after it is refused, as is any day before
        // 1900.
        QTest::newRow("day over a year ahead") << kHeader + mrrLine("2027-12-14", "2.4") << none
                                               << "ligne 2 : date invraisemblable";
        QTest::newRow("day before 1900") << kHeader + mrrLine("1899-12-31", "2.4") << none << "date invraisemblable";
        QTest::newRow("another series")
            << kHeader + QByteArray("FM.D.U2.EUR.4F.KR.DFR.LEV,D,U2,EUR,4F,KR,DFR,LEV,2026-06-17,2\n") << none
            << "ligne 2 : série « FM.D.U2.EUR.4F.KR.DFR.LEV »";
        // An opened quote runs to the end of the body, so the whole answer is refused at the line
        // where it began.
        QTest::newRow("quote left open") << QByteArray("TIME_PERIOD,OBS_VALUE,TITLE\n2026-06-17,2.4,\"Main\n")
                                         << none << "ligne 2 : guillemet non refermé";
        // A blank line inside the data is refused, while a body of blanks alone is reported as
        // empty.
        QTest::newRow("empty line inside") << kHeader + "\n" + mrrLine("2026-06-17", "2.4") << none
                                           << "ligne 2 : ligne vide";
    }

    void readSeries()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, decisions);
        QFETCH(QString, refusal);

        const EcbSeriesReading reading = readEcbSeries(body, kMrr, kToday);
        QVERIFY2(reading.refusal.contains(refusal), qPrintable(reading.refusal));
        // Usability and refusal agree: usable exactly when no refusal is expected.
        QCOMPARE(reading.isUsable(), refusal.isEmpty());
        // All or nothing: a refused answer gives no decision at all.
        QCOMPARE(decisionTexts(reading.decisions), decisions);
    }

    void merge_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QStringList>("added");
        // Table rows use a comma and two decimals; series texts use a dot, as decisionTexts prints
        // them.
        QTest::addColumn<QStringList>("disagreements"); // "day;table rate;series rate"

        // The installed table's last row, at 2,40, is the point after which decisions may be
        // added.
        const QStringList table{"15/10/2008;3,75", "11/06/2025;2,15", "17/06/2026;2,40"};
        QTest::newRow("a new decision after the last row")
            << table << QStringList{"17/06/2026;2.4", "28/10/2026;2.65"} << QStringList{"28/10/2026;2.65"}
            << QStringList();
        // A later day at the rate already in force adds nothing; only real changes after the last
        // row are appended.
        QTest::newRow("several, and a day repeating the rate in force")
            << table << QStringList{"17/06/2026;2.4", "20/07/2026;2.4", "28/10/2026;2.65", "16/12/2026;2.9"}
            << QStringList{"28/10/2026;2.65", "16/12/2026;2.9"} << QStringList();
        QTest::newRow("the last row again: nothing new")
            << table << QStringList{"17/06/2026;2.4"} << QStringList() << QStringList();
        // Days up to the last row are only compared with the table, never inserted, so an older
        // series leaves it as it is.
        QTest::newRow("a series older than the table adds nothing")
            << table << QStringList{"15/10/2008;3.75", "11/06/2025;2.15"} << QStringList() << QStringList();
        QTest::newRow("empty series") << table << QStringList() << QStringList() << QStringList();
        // On a day both know, a differing rate is reported as table 2.4 against series 2.5, the
        // table keeps its row, and the later change is still added.
        QTest::newRow("the service disagrees: the table's row stays")
            << table << QStringList{"17/06/2026;2.5", "28/10/2026;2.65"} << QStringList{"28/10/2026;2.65"}
            << QStringList{"17/06/2026;2.4;2.5"};
        // A day the table lacks before its last row is neither inserted nor reported.
        QTest::newRow("a day the table lacks, before its last row: ignored")
            << table << QStringList{"01/01/2010;1", "17/06/2026;2.4"} << QStringList() << QStringList();
        // The first series day differs from the table's last row but repeats its 2.4, so only the
        // true change follows.
        QTest::newRow("the first new decision dated on another day than the table's row")
            << table << QStringList{"18/06/2026;2.4", "28/10/2026;2.65"} << QStringList{"28/10/2026;2.65"}
            << QStringList();
    }

    void merge()
    {
        QFETCH(QStringList, table);
        QFETCH(QStringList, series);
        QFETCH(QStringList, added);
        QFETCH(QStringList, disagreements);

        const RateTable installed = tableOf(table);
        const EcbMerge merge = mergeEcbDecisions(installed, decisionsOf(series));
        QCOMPARE(decisionTexts(merge.added), added);
        QStringList disagreed;
        for (const RateDisagreement &d : merge.disagreements)
            disagreed << formatDate(d.date) + ';' + QString::fromStdString(d.tableRate.toPlainString()) + ';'
                    + QString::fromStdString(d.seriesRate.toPlainString());
        QCOMPARE(disagreed, disagreements);
        // Never shorter: the installed rows first, unchanged, then the added ones.
        QCOMPARE(merge.table.rows.size(), installed.rows.size() + merge.added.size());
        for (std::size_t i = 0; i < merge.table.rows.size(); ++i) {
            // Rows past the installed count are matched against merge.added, offset by that count.
            const RatePeriod expected = i < installed.rows.size()
                ? installed.rows[i]
                : RatePeriod{merge.added[i - installed.rows.size()].date, merge.added[i - installed.rows.size()].rate};
            QCOMPARE(merge.table.rows[i].start, expected.start);
            QCOMPARE(merge.table.rows[i].rate, expected.rate);
        }
    }

    // The shipped history, minimum bid rates of 2000-2008 included, survives a series that
    // gives the fixed rates alone from 1999 on.
    void mergeKeepsTheShippedHistory()
    {
        // The shipped table must be readable here, or the test stops before comparing anything.
        const std::optional<QStringList> lines = readTextLines(kShippedRates + "/FranceBCE.txt");
        QVERIFY(lines);
        const RateTable shipped = tableOf(*lines);
        const EcbSeriesReading series = readEcbSeries(fixture("mrr_fr_full_history.csv"), kMrr, kToday);
        QVERIFY(series.isUsable());
        // Merging the full history must add only the one decision after the shipped table's last
        // row and report no disagreement, so the shipped earlier rows are kept as they were.
        const EcbMerge merge = mergeEcbDecisions(shipped, series.decisions);
        QCOMPARE(decisionTexts(merge.added), QStringList{"28/10/2026;2.65"});
        QVERIFY(merge.disagreements.empty());
        // Expected lines are the shipped table's own lines plus one line written with a comma and
        // two decimals.
        QStringList expected = rateTableLines(shipped);
        expected << "28/10/2026;2,65";
        QCOMPARE(rateTableLines(merge.table), expected);
    }

    void requestPath()
    {
        // The start period is one month before the given day; going back from the 31st clamps to
        // the last day of February, the 29th in a leap year.
        QCOMPARE(ecbRequestPath(kMrr, Date::fromYmd(2026, 6, 17)),
                 "data/FM/D.U2.EUR.4F.KR.MRR_FR.LEV?format=csvdata&detail=dataonly&startPeriod=2026-05-17");
        QCOMPARE(ecbRequestPath(RateTableKind::banqueDeFrance().ecbSeries(), Date::fromYmd(2024, 3, 31)),
                 "data/FM/D.U2.EUR.4F.KR.MLFR.LEV?format=csvdata&detail=dataonly&startPeriod=2024-02-29");
        QCOMPARE(RateTableKind::ecb().ecbSeries(), kMrr);
        // A kind with no series has an empty key, which no request path is built from here.
        QVERIFY(RateTableKind::professionals().ecbSeries().isEmpty());
    }

    void refresh_data()
    {
        // "server": the service over https, as the program asks it; "held": it reads the
        // question and says nothing until the start-up's budget runs out; "closed early": it
        // closes the connection before the length it announced; "untrusted": a certificate
        // the test does not trust; "refused": nothing listens; "plain": its address in HTTP.
        QTest::addColumn<QString>("site");
        // Status the local route answers with; only the "server" rows vary it.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("inDataFolder");  // else the shipped copy alone
        QTest::addColumn<QString>("added");      // the line appended to the table; empty: unchanged
        QTest::addColumn<QString>("message");

        // Its first observation matches the installed table's last row, so one decision is new.
        const QByteArray answer = fixture("mrr_fr_dataonly.csv");
        QTest::newRow("a new decision")
            << "server" << 200 << answer << true << "28/10/2026;2,65"
            << "Taux BCE : 1 nouvelle décision, 28/10/2026 : 2,65 %";
        QTest::newRow("a new decision, the table still the shipped one")
            << "server" << 200 << answer << false << "28/10/2026;2,65"
            << "Taux BCE : 1 nouvelle décision, 28/10/2026 : 2,65 %";
        // Several added lines are each ended by CR LF, and 2.9 is written 2,90 in the table and
        // the message.
        QTest::newRow("two new decisions")
            << "server" << 200 << answer + mrrLine("2026-12-16", "2.9") << true << "28/10/2026;2,65\r\n16/12/2026;2,90"
            << "Taux BCE : 2 nouvelles décisions, 28/10/2026 : 2,65 %, 16/12/2026 : 2,90 %";
        // Up to date is a successful check: the record is rewritten with kToday though the table
        // is unchanged.
        QTest::newRow("up to date") << "server" << 200 << kHeader + mrrLine("2026-06-17", "2.4") << true << QString()
                                    << "Taux BCE : aucune nouvelle décision";
        // A disagreement is reported in the message, but the table stays as it is and the check
        // still counts as successful.
        QTest::newRow("a disagreement is told, the table kept")
            << "server" << 200 << kHeader + mrrLine("2026-06-17", "2.5") << true << QString()
            << "Taux BCE : aucune nouvelle décision ; la BCE donne 2,50 % le 17/06/2026, la table garde 2,40 %";
        QTest::newRow("no results")
            << "server" << 404 << QByteArray("No results found.") << true << QString()
            << "Taux BCE : table non mise à jour, la BCE n'a pas répondu (réponse HTTP 404)";
        QTest::newRow("error page served as a success")
            << "server" << 200 << kErrorPage << true << QString()
            << "Taux BCE : table non mise à jour, la réponse de la BCE est inutilisable, la réponse est une page web "
               "ou un document XML, pas une série de taux en CSV";
        QTest::newRow("cut answer")
            << "server" << 200 << answer.chopped(8) << true << QString()
            << "Taux BCE : table non mise à jour, la réponse de la BCE est inutilisable, ligne 3 : 9 colonnes au lieu "
               "des 10 de l'en-tête";
        // The 800 ms budget ends before the 2500 ms timeout, so the message names the budget's
        // delay.
        QTest::newRow("held past the budget")
            << "held" << 200 << answer << true << QString()
            << "Taux BCE : table non mise à jour, la BCE n'a pas répondu (pas de réponse dans le délai)";
        // Only the message prefix is compared, since the network error's wording after the
        // parenthesis is not fixed here.
        QTest::newRow("connection closed before the whole answer")
            << "closed early" << 200 << answer << true << QString()
            << "Taux BCE : table non mise à jour, la BCE n'a pas répondu (";
        QTest::newRow("certificate the test does not trust")
            << "untrusted" << 200 << answer << true << QString()
            << "Taux BCE : table non mise à jour, la BCE n'a pas répondu (connexion sécurisée impossible, certificat "
               "du site refusé";
        QTest::newRow("connection refused") << "refused" << 200 << answer << true << QString()
                                            << "Taux BCE : table non mise à jour, la BCE n'a pas répondu (";
        // An http address is refused before any connection, so the server records no request.
        QTest::newRow("plain http address: nothing asked")
            << "plain" << 200 << answer << true << QString()
            << "Taux BCE : table non mise à jour, la BCE n'a pas répondu (adresse refusée, seul https est accepté";
    }

    void refresh()
    {
        QFETCH(QString, site);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, inDataFolder);
        QFETCH(QString, added);
        QFETCH(QString, message);

        // The start period is one month before the installed table's last day, not before kToday.
        const QString path =
            "/data/FM/D.U2.EUR.4F.KR.MRR_FR.LEV?format=csvdata&detail=dataonly&startPeriod=2026-05-17";
        TlsHttpServer server(site == "untrusted" ? "stranger" : "localhost");
        Response response{status, body};
        // A silent response reads the request and never answers, so only the budget ends the wait.
        response.silent = site == "held";
        if (site == "closed early")
            response.declaredLength = body.size() + 100;
        server.route(path, response);
        SiteAccess ecb = localEcb(server);
        // The refresh must end within kReturnBoundMs, checked below, whichever of timeout or
        // budget stops it.
        ecb.timeoutMs = 2500;
        if (site == "held")
            ecb.budget = QDeadlineTimer(800);
        else if (site == "refused")
            ecb.baseAddress = QStringLiteral("https://127.0.0.1:%1/").arg(closedPort());
        else if (site == "plain")
            ecb.baseAddress = QStringLiteral("http://127.0.0.1:%1/").arg(server.port());

        QTemporaryDir data;
        const DataFolders folders{data.path(), kShippedRates};
        const QByteArray shipped = bytesOf(kShippedRates + "/FranceBCE.txt");
        // Without this copy the data folder lacks the table, and the refresh must start from the
        // shipped one.
        if (inDataFolder)
            QVERIFY(writeBytes(folders.dataFile("FranceBCE.txt"), shipped));
        const QString checks = folders.dataFile(kRateCheckFileName);
        // The earlier record holds two tables; the other table's line must survive any rewrite.
        const QByteArray earlierChecks = "FranceBCE.txt;01/06/2026;17/06/2026\r\nFrancePro.txt;01/06/2026;01/01/2026\r\n";
        QVERIFY(writeBytes(checks, earlierChecks));

        const RateTableKind kind = RateTableKind::ecb();
        QElapsedTimer clock;
        clock.start();
        const EcbRefreshOutcome outcome = refreshEcbTable(ecb, kind, folders, kToday);
        QVERIFY(clock.elapsed() < kReturnBoundMs);
        QVERIFY2(ecbRefreshMessage(kind, outcome).startsWith(message), qPrintable(ecbRefreshMessage(kind, outcome)));
        QCOMPARE(outcome.result == EcbRefreshOutcome::Result::Installed, !added.isEmpty());
        const QByteArray expected = added.isEmpty() ? shipped : shipped + added.toLatin1() + "\r\n";
        // With no data copy and nothing added the file must stay absent, compared with the marker
        // bytesOf gives for a missing file.
        QCOMPARE(bytesOf(folders.dataFile("FranceBCE.txt")), inDataFolder || !added.isEmpty() ? expected
                                                                                              : QByteArray("<missing>"));
        // Only these sites receive the question; refused, plain and untrusted connections never
        // deliver it.
        const bool asked = site == "server" || site == "held" || site == "closed early";
        QCOMPARE(server.requests, asked ? QStringList{path} : QStringList());
        // The temporary folder must hold no file, hidden ones included, after success or failure.
        QCOMPARE(QDir(folders.tempFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // A check that failed leaves the record as it was; one that succeeded notes today and
        // the newest decision, the other tables' lines kept.
        const QString newest = added.isEmpty() ? QStringLiteral("17/06/2026")
                                               : added.section(QStringLiteral("\r\n"), -1).section(';', 0, 0);
        // A failed check leaves the record's bytes untouched; success replaces this table's line
        // with kToday and the newest day.
        QCOMPARE(bytesOf(checks), message.contains("non mise à jour")
                                      ? earlierChecks
                                      : "FranceBCE.txt;13/12/2026;" + newest.toLatin1()
                                            + "\r\nFrancePro.txt;01/06/2026;01/01/2026\r\n");
    }

    // The marginal lending rate comes from its own series into its own table.
    void refreshBanqueDeFrance()
    {
        const QString path = "/data/FM/D.U2.EUR.4F.KR.MLFR.LEV?format=csvdata&detail=dataonly&startPeriod=2026-05-17";
        TlsHttpServer server;
        // The answer has only three columns, found by name, and only the later change is new to
        // the shipped table.
        server.route(path, Response{200, "KEY,TIME_PERIOD,OBS_VALUE\nFM.D.U2.EUR.4F.KR.MLFR.LEV,2026-06-17,2.65\n"
                                         "FM.D.U2.EUR.4F.KR.MLFR.LEV,2026-10-28,2.9\n"});
        const SiteAccess ecb = localEcb(server);
        QTemporaryDir data;
        const DataFolders folders{data.path(), kShippedRates};
        const EcbRefreshOutcome outcome = refreshEcbTable(ecb, RateTableKind::banqueDeFrance(), folders, kToday);
        QCOMPARE(ecbRefreshMessage(RateTableKind::banqueDeFrance(), outcome),
                 "Taux BdF : 1 nouvelle décision, 28/10/2026 : 2,90 %");
        QCOMPARE(bytesOf(folders.dataFile("FranceBdF.txt")),
                 bytesOf(kShippedRates + "/FranceBdF.txt") + "28/10/2026;2,90\r\n");
        // Only the kind's own table is written; the other table file is never created.
        QVERIFY(!QFile::exists(folders.dataFile("FranceBCE.txt")));
    }

    // A damaged installed table is not extended: its reason is told and it stays as it is.
    void refreshRefusesADamagedTable()
    {
        // No route is set; the test requires that no request reaches the server at all.
        TlsHttpServer server;
        const SiteAccess ecb = localEcb(server);
        QTemporaryDir data;
        const DataFolders folders{data.path(), kShippedRates};
        // The second row's rate cannot be read, so the installed table is unusable and the refresh
        // stops before asking.
        const QByteArray damaged = "17/06/2026;2,40\r\n18/06/2026;n/c\r\n";
        QVERIFY(writeBytes(folders.dataFile("FranceBCE.txt"), damaged));
        const EcbRefreshOutcome outcome = refreshEcbTable(ecb, RateTableKind::ecb(), folders, kToday);
        QCOMPARE(outcome.result, EcbRefreshOutcome::Result::Failed);
        QVERIFY2(outcome.failure.contains("n/c"), qPrintable(outcome.failure));
        QCOMPARE(bytesOf(folders.dataFile("FranceBCE.txt")), damaged);
        QCOMPARE(server.requests, QStringList());
        // A refused table creates no check record either.
        QVERIFY(!QFile::exists(folders.dataFile(kRateCheckFileName)));
    }
};

// Runs the tests with no GUI application, as none of them needs widgets.
QTEST_GUILESS_MAIN(TestEcbRates)
#include "test_ecbrates.moc"

/*
 * Brings an installed ECB rate table up to date. The table is read and checked, the ECB series
 * from a month before its last row is downloaded to the temp folder, then parsed and merged. When
 * rows are added, the installed lines plus the new ones are written to a temporary file, which is
 * installed. The outcome carries a result, any failure text and the rows added or disagreeing, and
 * ecbRefreshMessage turns it into one French sentence. A rate check is recorded for both an
 * up-to-date table and a newly installed one.
 */
#include "ecbrefresh.h"

#include "core/calc/ratecheckrecord.h"
#include "core/calc/ratetablekind.h"
#include "core/calc/ratetablereading.h"
#include "core/common/datafolders.h"
#include "core/common/numbermasks.h"
#include "core/common/settings.h"
#include "core/common/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace moratix {

namespace {

EcbRefreshOutcome failed(const QString &why)
{
    EcbRefreshOutcome outcome;
    outcome.failure = why;
    return outcome;
}

// Zero-padded year-month-day, as the request's startPeriod takes it: year 987, month 3, day 9
// gives "0987-03-09".
QString isoDate(Date date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.toYmd(year, month, day);
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString decisionText(const RateDecision &decision)
{
    return formatDate(decision.date) + QStringLiteral(" : ") + formatRate(decision.rate) + QStringLiteral(" %");
}

// The installed lines as they are, blank ones aside, then the new rows as the shipped
// tables write theirs ("17/06/2026;2,40").
QStringList mergedLines(const QStringList &installed, const std::vector<RateDecision> &added)
{
    QStringList lines;
    // Blank lines are dropped, so that no blank line separates the old rows from the new ones.
    for (const QString &line : installed)
        if (!line.trimmed().isEmpty())
            lines << line;
    for (const RateDecision &decision : added)
        lines << formatDate(decision.date) + QLatin1Char(';') + formatRate(decision.rate);
    return lines;
}

// No value when the file cannot be opened; the whole body is held in memory.
std::optional<QByteArray> bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

QString ecbBaseAddress(const SettingsStore &settings)
{
    return baseAddressOf(settings::ecbAddress(settings), kDefaultEcbAddress);
}

QString ecbRequestPath(const QString &series, Date tableLastRow)
{
    // The answer starts a month before the table's last row, so it overlaps rows the table already
    // has, which mergeEcbDecisions compares and does not add again.
    return QStringLiteral("data/FM/%1?format=csvdata&detail=dataonly&startPeriod=%2")
        .arg(series, isoDate(addMonths(tableLastRow, -1)));
}

EcbRefreshOutcome refreshEcbTable(const SiteAccess &ecb, const RateTableKind &kind, const DataFolders &folders,
                                  Date today)
{
    // An empty series name marks a table kind that the ECB does not publish.
    const QString series = kind.ecbSeries();
    const QString fileName = kind.fileName();
    if (series.isEmpty())
        return failed(QStringLiteral("la BCE ne publie pas cette table"));
    // Read as a user-edited file, since the table may have been saved by any editor, and checked
    // before anything is downloaded.
    const std::optional<QStringList> installed = readEditedTextLines(folders.locate(fileName));
    if (!installed)
        return failed(QStringLiteral("la table %1 est introuvable").arg(fileName));
    const RateTableReading reading = readRateTable(*installed);
    if (!reading.isUsable())
        return failed(rateTableRefusal(reading, fileName));

    const QString temp = folders.tempFolder();
    QDir().mkpath(temp);
    // completeBaseName drops only the last suffix: "x.txt" gives "x.csv".
    const QString responseName = QFileInfo(fileName).completeBaseName() + QStringLiteral(".csv");
    const QString responsePath = QDir(temp).filePath(responseName);
    QString error;
    // A copy, so that the caller's SiteAccess keeps its own signature setting.
    SiteAccess service = ecb;
    service.signaturesRequired = false; // the ECB publishes no signature of its answers
    const bool arrived =
        downloadFile(service, temp, responseName, ecbRequestPath(series, reading.table.rows.back().start), &error);
    const std::optional<QByteArray> body = arrived ? bytesOf(responsePath) : std::nullopt;
    // The response is removed whether it was read or not; its bytes are already in `body`.
    QFile::remove(responsePath);
    if (!body)
        return failed(QStringLiteral("la BCE n'a pas répondu (%1)").arg(error.isEmpty() ? responseName : error));
    const EcbSeriesReading answer = readEcbSeries(*body, series, today);
    if (!answer.isUsable())
        return failed(QStringLiteral("la réponse de la BCE est inutilisable, ") + answer.refusal);

    const EcbMerge merge = mergeEcbDecisions(reading.table, answer.decisions);
    EcbRefreshOutcome outcome;
    outcome.disagreements = merge.disagreements;
    // Nothing new: the table stays as it is but is recorded as checked today, under the path where
    // it was located.
    if (merge.added.empty()) {
        outcome.result = EcbRefreshOutcome::Result::UpToDate;
        recordRateCheck(folders.data, folders.locate(fileName), today);
        return outcome;
    }
    const QString mergedPath = QDir(temp).filePath(fileName);
    // The install is attempted only if the write succeeded; the temporary copy is removed either
    // way.
    const bool installedNow = writeTextLines(mergedPath, mergedLines(*installed, merge.added))
        && installDownloadedTable(mergedPath, folders.dataFile(fileName), today);
    QFile::remove(mergedPath);
    if (!installedNow) {
        // Only the failure is set, as failed() does; the disagreements already found are kept for
        // the message.
        outcome.failure = QStringLiteral("la table complétée n'a pas pu être installée dans %1").arg(folders.data);
        return outcome;
    }
    outcome.result = EcbRefreshOutcome::Result::Installed;
    outcome.added = merge.added;
    // Recorded under the data folder's file, where the merged table has just been installed.
    recordRateCheck(folders.data, folders.dataFile(fileName), today);
    return outcome;
}

QString ecbRefreshMessage(const RateTableKind &kind, const EcbRefreshOutcome &outcome)
{
    QString message = QString::fromUtf8(kind.facts().variantText) + QStringLiteral(" : ");
    switch (outcome.result) {
    case EcbRefreshOutcome::Result::Installed: {
        const std::size_t count = outcome.added.size();
        // One decision takes the singular; three give "3 nouvelles décisions", followed by each
        // decision's date and rate.
        message += count == 1 ? QStringLiteral("1 nouvelle décision")
                              : QStringLiteral("%1 nouvelles décisions").arg(count);
        for (const RateDecision &decision : outcome.added)
            message += QStringLiteral(", ") + decisionText(decision);
        break;
    }
    case EcbRefreshOutcome::Result::UpToDate:
        message += QStringLiteral("aucune nouvelle décision");
        break;
    case EcbRefreshOutcome::Result::Failed:
        message += QStringLiteral("table non mise à jour, ") + outcome.failure;
        break;
    }
    // Disagreements are appended after any result, including an install failure, which keeps the
    // ones the merge found.
    for (const RateDisagreement &row : outcome.disagreements)
        message += QStringLiteral(" ; la BCE donne %1 % le %2, la table garde %3 %")
                       .arg(formatRate(row.seriesRate), formatDate(row.date), formatRate(row.tableRate));
    return message;
}

} // namespace moratix

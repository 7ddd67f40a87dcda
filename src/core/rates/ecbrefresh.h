#pragma once

#include "ecbmerge.h"
#include "ratedownload.h"

#include <QString>
#include <vector>

namespace moratix {

struct DataFolders;
class RateTableKind;
class SettingsStore;

// The entry point of the ECB's data service (ecbseries.cpp tells what it documents).
inline const QString kDefaultEcbAddress = QStringLiteral("https://data-api.ecb.europa.eu/service/");

// The setting AdresseBCE, or the ECB's own service, always ending with "/".
QString ecbBaseAddress(const SettingsStore &settings);

// The query of flow FM's `series` from a month before the table's last row, in CSV without
// the attributes. Asking again for the last rows the table has, rather than from the day
// after, lets the series confirm them or show a correction, and keeps the answer from
// being the service's 404 "no results" whenever no rate has changed since.
QString ecbRequestPath(const QString &series, Date tableLastRow);

struct EcbRefreshOutcome {
    enum class Result {
        Installed, // the table now ends with the added decisions
        UpToDate,  // the series gave no decision the table lacks; the table is untouched
        Failed,    // nothing could be learnt or installed; the table is untouched
    };
    Result result = Result::Failed;
    std::vector<RateDecision> added;
    std::vector<RateDisagreement> disagreements; // rows the table kept against the series
    QString failure;                             // why, in French, when Failed
};

// Refreshes the table of `kind` (an ECB series: RateTableKind::ecbSeries) from the ECB's
// data service at `ecb.baseAddress` (ecbBaseAddress): the installed table (the data
// folder's, else the shipped one) is read strictly, the series downloaded into the
// temporary folder from a month before its last row and read, its new decisions appended
// (mergeEcbDecisions), and the result installed into the data folder through the checks
// and the atomic replacement of installDownloadedTable. A table installed or found up to
// date is noted in the data folder's record of rate checks (recordRateCheck). On any
// failure the table and the record stay as they were; no file of the refresh is left in
// the temporary folder.
EcbRefreshOutcome refreshEcbTable(const SiteAccess &ecb, const RateTableKind &kind, const DataFolders &folders,
                                  Date today);

// What to tell the user of a refresh, one line:
// "Taux BCE : 1 nouvelle décision, 17/06/2026 : 2,40 %".
QString ecbRefreshMessage(const RateTableKind &kind, const EcbRefreshOutcome &outcome);

} // namespace moratix

#pragma once

#include "ratedownload.h"

#include "core/common/datafolders.h"
#include "core/common/date.h"

#include <QString>
#include <QStringList>

namespace moratix {

class SettingsStore;

// Where each fixed table is refreshed from: the legal rates' tables from the maker's site,
// signed; the ECB's and the Banque de France's from the ECB's own data service, which
// publishes the decisions first.
struct RateSources {
    SiteAccess site;
    SiteAccess ecb;
};

// The addresses the settings name (AdresseSite, AdresseBCE), the rest of `access` (time-out,
// budget, stop, key) the same for both.
RateSources rateSources(const SettingsStore &settings, const SiteAccess &access);

struct RatesRefreshOutcome {
    int installed = 0;  // tables installed into the data folder
    int missing = 0;    // tables that could not be fetched: one "*" each on the rate frame
    QStringList lines;  // one per table, in the order of RateTableKind::fixedKinds
};

// Refreshes every fixed table from its source: the site's (updateShippedRateTables), then
// the ECB's series (refreshEcbTable), all under the budget and stop of the accesses. Each
// table gets a line for the user: its name, then what changed ("1 nouveau taux,
// 01/01/2027 : 6,65 %", "à jour") or why it stayed as it was.
RatesRefreshOutcome refreshRateTables(const RateSources &sources, const DataFolders &folders, Date today);

} // namespace moratix

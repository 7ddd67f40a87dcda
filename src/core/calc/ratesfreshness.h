#pragma once

#include "core/common/date.h"

#include <QString>
#include <optional>

namespace moratix {

class RateTableKind;
struct RateTableReading;

// What a statement says of how fresh the rates of its table are, so that its reader can
// judge whether a later rate could be missing from it.
struct RatesFreshness {
    Date checkedOn; // the table's last successful check; null: never checked since shipped
    Date newestRow; // the start of its newest row, as checked, or in the table when never checked
    // "Taux vérifiés le 13/12/2026 (BCE : dernière décision, taux du 17/06/2026)", or for a
    // table never checked "Taux fournis avec Moratix 0.1.0 (taux légal : 1er semestre 2026)".
    QString line;
};

// What the statement computed on `rates`, the table of `kind`, says of their freshness, from
// the record of checks read with them. None for an own table, which the firm answers for,
// or a table without any row.
std::optional<RatesFreshness> ratesFreshness(const RateTableKind &kind, const RateTableReading &rates);

} // namespace moratix

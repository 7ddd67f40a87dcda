#pragma once

#include "core/common/date.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace moratix {

// The record of rate checks, kept in the data folder beside the tables it speaks of.
inline const QString kRateCheckFileName = QStringLiteral("TauxVerifies.txt");

// The last check of a table that succeeded: the table was refreshed, or found up to date,
// from a source the program trusts (our site with a valid signature, the ECB's service).
struct RateCheck {
    Date checkedOn; // the day of the check
    Date newestRow; // the start of the table's newest row then
};

// The record of rate checks: one line per table of the maker's, written in Windows-1252
// with CR LF ends like the tables, "FranceBCE.txt;13/12/2026;17/06/2026": the table's file
// name, the day of its last successful check, the start of its newest row then. A line
// that does not read so (a hand edit, a cut file) is ignored, as a table never checked;
// a later line of the same table replaces an earlier one. Only the refreshes write it; a
// failed check leaves it as it was.
class RateCheckRecord {
public:
    static RateCheckRecord fromLines(const QStringList &lines);
    QStringList lines() const;

    std::optional<RateCheck> checkOf(const QString &tableFile) const;
    void set(const QString &tableFile, const RateCheck &check);

private:
    std::map<QString, RateCheck> checks_; // by file name
};

// The record of `folder`; empty when it has none or it cannot be read.
RateCheckRecord readRateCheckRecord(const QString &folder);

// Notes a successful check of the table at `tablePath` (the data folder's, or the shipped
// one the data folder does not hold yet) on `checkedOn`, with its newest row as it now
// stands, into the record of `dataFolder`, through a temporary file renamed over the old
// record. The other tables' lines stay. False, and the record untouched, when the table
// cannot be read whole or the record cannot be written.
bool recordRateCheck(const QString &dataFolder, const QString &tablePath, Date checkedOn);

} // namespace moratix

#pragma once

#include "core/calc/casedata.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace moratix {

struct CaseReadResult {
    CaseData data;
    // One French sentence per field or payment line that could not be read and was left
    // at its reset value.
    QStringList warnings;
    // Those of the warnings that leave the case unfit to compute as it is: an amount or a
    // rate that is not a number (see CaseLinesReader::numberText).
    QStringList refusals;
};

// Reads the lines of a case file of any layout (upgrading them in memory first).
//
// A field starts at its reset value (CaseData's defaults: texts empty, check boxes
// unticked, rate choice 1, country 0, no payments) and keeps it when its line is missing or
// cannot be read; each unreadable field adds a warning naming the line. In particular:
// - a date that is not a real date (31/02/2020) is emptied, not kept, and a real one
//   loses the blanks around it;
// - an initial amount or majoration rate line holding ";" is emptied, not kept; an amount
//   or rate (initial amount, majoration, "Ajouter", "Multiplier par", a payment's amount)
//   that is not one whole number is emptied too, and refuses the case (refusals);
// - an integer line without a number reads as 0; anatocisme and affectation are ticked
//   only by 1, the L211-18 box by any value but 0;
// - the rate choice read counts only for France (country 0) and only when it is 1 to 4,
//   otherwise it stays 1; any other country makes it 0 (a country table);
// - an empty start date takes the application date, or else the judgment date; an
//   unreadable one is left empty for the user to type;
// - with a majoration rate but no majoration date, the date is the application date (or
//   else the judgment date) plus two months and a day, if that is before the year 10000
//   (fillDefaultMajorationDate, which the window applies too); with no rate, both are
//   emptied;
// - payment i is the i-th payment line; a line that cannot be read leaves entry i empty,
//   blank or unreadable lines at the end leave no entry (an amount beyond the double's
//   range is unreadable); at most kMaxPayments entries,
//   and a line "*" ends the payments.
CaseReadResult parseCaseLines(const QStringList &lines);

// Reads a case file. With `upgradeOnDisk`, a file of an older layout is first rewritten in
// the current layout, in place and atomically; a current file is left byte for byte, and
// without `upgradeOnDisk` the file is never written. No value when the file cannot be
// opened.
std::optional<CaseReadResult> readCaseFile(const QString &path, bool upgradeOnDisk);

} // namespace moratix

#pragma once

#include "blankentry.h"
#include "date.h"

#include <QString>

namespace moratix {

// What a typed date text comes to.
struct DateEntry {
    enum class Verdict { Empty, Accepted, Refused };

    Verdict verdict = Verdict::Empty;
    Date date;       // the date read, when accepted
    QString refusal; // what the user is told of a refused text; empty where the place says nothing
};

// The one rule for a date typed in a case field or a grid cell: a real calendar date of the
// years 1980 to 2100, in any form parseDate reads.
class DateEntryRule {
public:
    // The rate grid empties a refused date cell without a word; the other places say why.
    enum class Refusal { Told, Silent };

    DateEntryRule(BlankEntry blanks, Refusal refusal)
        : blanks_(blanks), refusal_(refusal)
    {
    }

    // The places that take dates: the case's date fields; a payment's date; a period's start
    // in the rate grid.
    static DateEntryRule caseField() { return DateEntryRule(BlankEntry::Refused, Refusal::Told); }
    static DateEntryRule paymentCell() { return DateEntryRule(BlankEntry::Empty, Refusal::Told); }
    static DateEntryRule rateCell() { return DateEntryRule(BlankEntry::Empty, Refusal::Silent); }

    DateEntry check(const QString &text) const;

private:
    BlankEntry blanks_;
    Refusal refusal_;
};

} // namespace moratix

#pragma once

#include "blankentry.h"
#include "decimal.h"

#include <QString>

#include <optional>

namespace moratix {

// What a typed amount or rate text comes to. No place tells the user why a figure is
// refused: a case field takes the focus back, a grid cell keeps the figure it had.
struct AmountEntry {
    enum class Verdict { Empty, Accepted, Refused };

    Verdict verdict = Verdict::Empty;
    Decimal value; // when accepted
};

// The one rule for an amount or a rate typed in a case field or a grid cell, with a decimal
// comma or point.
class AmountEntryRule {
public:
    // A case field takes a text only when all of it is one number; a grid cell reads the
    // number the text starts with, and words as 0, as the cells always have.
    enum class Reading { WholeText, LeadingNumber };

    AmountEntryRule(Reading reading, BlankEntry blanks, std::optional<Decimal> largest = std::nullopt)
        : reading_(reading), blanks_(blanks), largest_(largest)
    {
    }

    // The places that take figures: the initial amount and the majoration rate; a payment's
    // amount; a rate of the rate grid.
    static AmountEntryRule caseField();
    static AmountEntryRule paymentCell();
    static AmountEntryRule rateCell();

    AmountEntry check(const QString &text) const;

private:
    Reading reading_;
    BlankEntry blanks_;
    // Beyond it, in either sign, a figure is a typing accident (a run of digits, an exponent).
    std::optional<Decimal> largest_;
};

} // namespace moratix

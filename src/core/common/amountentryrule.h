#pragma once

#include "blankentry.h"
#include "decimal.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace moratix {

// What a typed amount or rate text comes to.
struct AmountEntry {
    enum class Verdict { Empty, Accepted, Refused };

    Verdict verdict = Verdict::Empty;
    Decimal value;   // when accepted
    QString refusal; // why a refused text is no figure, naming the field; empty where the place says nothing
};

// The one rule for an amount or a rate typed in a case field or a grid cell, with a decimal
// comma or point and blanks between the thousands.
class AmountEntryRule {
public:
    // A case field takes a text only when all of it is one number; a grid cell reads the
    // number the text starts with, and words as 0, as the cells always have.
    enum class Reading { WholeText, LeadingNumber };

    AmountEntryRule(Reading reading, BlankEntry blanks, std::optional<Decimal> largest = std::nullopt)
        : reading_(reading), blanks_(blanks), largest_(largest)
    {
    }

    // The places that take figures: a rate field of the case ("Taux de majoration",
    // "Ajouter", "Multiplier par"); the initial amount, which may end with a name of its
    // currency ("12 500 €", "12 500 EUR"); a payment's amount; a rate of the rate grid. A
    // case field says why it refuses a text, naming itself as its label does; a grid cell
    // keeps the figure it had.
    static AmountEntryRule caseField(const QString &fieldName);
    static AmountEntryRule caseAmount(const QString &fieldName, const QStringList &currencyNames);
    static AmountEntryRule paymentCell();
    static AmountEntryRule rateCell();

    AmountEntry check(const QString &text) const;

private:
    AmountEntry refused(const QString &text, bool tooLarge) const;

    Reading reading_;
    BlankEntry blanks_;
    // Beyond it, in either sign, a figure is a typing accident (a run of digits, an exponent).
    std::optional<Decimal> largest_;
    QString fieldName_;         // empty: a refusal goes unsaid
    QStringList currencyNames_; // what may end an amount, in any case
};

} // namespace moratix

#include "amountentryrule.h"

#include "numberparse.h"

namespace moratix {

AmountEntryRule AmountEntryRule::caseField() { return {Reading::WholeText, BlankEntry::Refused}; }

// Past a thousand billion in any currency a payment is a typing accident.
AmountEntryRule AmountEntryRule::paymentCell()
{
    return {Reading::LeadingNumber, BlankEntry::Empty, Decimal("1000000000000")};
}

// No table holds a rate beyond this.
AmountEntryRule AmountEntryRule::rateCell() { return {Reading::LeadingNumber, BlankEntry::Empty, Decimal(10000)}; }

AmountEntry AmountEntryRule::check(const QString &text) const
{
    const bool empty = blanks_ == BlankEntry::Empty ? text.trimmed().isEmpty() : text.isEmpty();
    if (empty)
        return {};
    const AmountEntry refused{AmountEntry::Verdict::Refused, Decimal()};
    if (reading_ == Reading::WholeText && !isDecimalText(text))
        return refused;
    const Decimal value = leadingDecimalFrench(text);
    if (!value.isValid() || (largest_ && !(value <= *largest_ && -value <= *largest_)))
        return refused;
    return {AmountEntry::Verdict::Accepted, value};
}

} // namespace moratix

/*
 * Sorts a typed figure into empty, accepted or refused. After the blank test, a trailing currency
 * name is cut. A case field must then be wholly numeric, while a cell reads its leading number.
 * The value must also stay within largest_ in both signs. Only a rule that carries a field name
 * words its refusal, so cell rules refuse silently.
 */
#include "amountentryrule.h"

#include "numberparse.h"
#include "textexcerpt.h"

namespace moratix {

namespace {

// The text without the currency name it ends with, if it ends with one: "12 500 €" and
// "12500eur" are 12 500.
QString withoutCurrencyName(const QString &text, const QStringList &names)
{
    const QString trimmed = text.trimmed();
    // The text must be longer than the name, so a text that is only a currency name is left as it
    // stands.
    for (const QString &name : names)
        if (trimmed.size() > name.size() && trimmed.endsWith(name, Qt::CaseInsensitive))
            return trimmed.chopped(name.size());
    return text;
}

} // namespace

AmountEntryRule AmountEntryRule::caseField(const QString &fieldName)
{
    AmountEntryRule rule(Reading::WholeText, BlankEntry::Refused);
    rule.fieldName_ = fieldName;
    return rule;
}

AmountEntryRule AmountEntryRule::caseAmount(const QString &fieldName, const QStringList &currencyNames)
{
    AmountEntryRule rule = caseField(fieldName);
    rule.currencyNames_ = currencyNames;
    return rule;
}

// Past a thousand billion in any currency a payment is a typing accident.
AmountEntryRule AmountEntryRule::paymentCell()
{
    return {Reading::LeadingNumber, BlankEntry::Empty, Decimal("1000000000000")};
}

// No table holds a rate beyond this.
AmountEntryRule AmountEntryRule::rateCell() { return {Reading::LeadingNumber, BlankEntry::Empty, Decimal(10000)}; }

AmountEntry AmountEntryRule::check(const QString &text) const
{
    // Only a grid cell treats a text of blanks as emptied; for a case field "   " goes on and is
    // refused like any other non-figure.
    const bool empty = blanks_ == BlankEntry::Empty ? text.trimmed().isEmpty() : text.isEmpty();
    if (empty)
        return {};
    const QString number = withoutCurrencyName(text, currencyNames_);
    if (reading_ == Reading::WholeText && !isNumericText(number))
        return refused(text, false);
    const Decimal value = leadingDecimalFrench(number);
    // Both signs are bounded: with largest 10000, "-20000" passes value <= 10000 but fails -value
    // <= 10000, so it is refused as too large.
    if (!value.isValid() || (largest_ && !(value <= *largest_ && -value <= *largest_)))
        return refused(text, true);
    return {AmountEntry::Verdict::Accepted, value, QString()};
}

AmountEntry AmountEntryRule::refused(const QString &text, bool tooLarge) const
{
    AmountEntry entry{AmountEntry::Verdict::Refused, Decimal(), QString()};
    if (fieldName_.isEmpty())
        return entry;
    // A text of blanks alone leaves nothing to quote, hence its own message.
    const QString typed = textExcerpt(text.trimmed());
    if (typed.isEmpty()) {
        entry.refusal = QStringLiteral("« %1 » n'accepte qu'un nombre : il ne contient que des espaces.").arg(fieldName_);
        return entry;
    }
    entry.refusal = tooLarge
        ? QStringLiteral("« %1 » : « %2 » est un nombre trop grand pour un calcul.").arg(fieldName_, typed)
        : QStringLiteral("« %1 » n'accepte qu'un nombre : « %2 » n'en est pas un.").arg(fieldName_, typed);
    return entry;
}

} // namespace moratix

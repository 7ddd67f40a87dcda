/*
 * Sorts a typed date into empty, accepted or refused: blanks by the rule's blank setting, then
 * isValidDate, with parseDate giving the accepted day.
 */
#include "dateentryrule.h"

#include "datevalidity.h"

namespace moratix {

DateEntry DateEntryRule::check(const QString &text) const
{
    const bool empty = blanks_ == BlankEntry::Empty ? text.trimmed().isEmpty() : text.isEmpty();
    if (empty)
        return {};
    if (isValidDate(text))
        return {DateEntry::Verdict::Accepted, *parseDate(text), QString()};
    return {DateEntry::Verdict::Refused, Date{}, refusal_ == Refusal::Told ? kBadDateFormat : QString()};
}

} // namespace moratix

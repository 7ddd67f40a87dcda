/*
 * Turns the case's date texts into proposals for empty date fields and checks the order of filled
 * dates. Each proposal picks its source text, lets validDate gate it, and returns an empty string
 * when it cannot propose anything. checkDateOrder runs the pair comparisons that its kind selects,
 * and collects their outcome in one result.
 */
#include "dateproposals.h"

#include "core/calc/calculationrun.h"
#include "core/calc/majorationdate.h"
#include "core/common/datevalidity.h"

namespace moratix {

namespace {

std::optional<Date> validDate(const QString &text)
{
    if (!isValidDate(text))
        return std::nullopt;
    return parseDate(text);
}

} // namespace

QString proposeStartDate(const QString &applicationText, const QString &judgmentText)
{
    return applicationText.isEmpty() ? judgmentText : applicationText;
}

QString proposeMajorationDate(const QString &applicationText, const QString &judgmentText,
                              const QString &startText)
{
    const QString &base = !applicationText.isEmpty() ? applicationText
        : !judgmentText.isEmpty()                     ? judgmentText
                                                      : startText;
    // The valid text itself, not the parsed date, goes to majorationDateAfter; validDate only
    // decides whether a proposal is made at all.
    return validDate(base) ? majorationDateAfter(base) : QString();
}

QString proposeCapitalisationDate(const QString &applicationText, const QString &startText, int anatocismeRule,
                                  int capitaliserRule)
{
    // An empty start date blocks the proposal even when the Anatocisme rule takes the application
    // date as the base.
    if (startText.isEmpty())
        return QString();
    const auto base = validDate(anatocismeRule != 0 ? applicationText : startText);
    if (!base)
        return QString();
    if (capitaliserRule != 0)
        return formatDate(addYears(*base, 1));
    // The year is padded to four digits, so a base of 15/06/2009 gives "31/12/2009"; with the
    // Capitaliser rule the same base gives 15/06/2010 through addYears.
    return QStringLiteral("31/12/%1").arg(base->year(), 4, 10, QLatin1Char('0'));
}

DateOrderResult checkDateOrder(DateOrderCheck kind, const CaseDateTexts &d)
{
    DateOrderResult r;
    // `later` must not be earlier than `earlier`; equal dates pass.
    auto check = [&r](const QString &earlier, const QString &later, const QString &message) {
        if (earlier.isEmpty() || later.isEmpty())
            return;
        const auto a = validDate(earlier);
        const auto b = validDate(later);
        // An unreadable date clears ok but adds no message; later checks still run, and their
        // messages accumulate in call order.
        if (!a || !b) {
            r.ok = false;
        } else if (*b < *a) {
            r.ok = false;
            r.messages << message;
        }
    };
    switch (kind) {
    case DateOrderCheck::StartEnd:
        check(d.start, d.end, kEndBeforeStart);
        break;
    case DateOrderCheck::Majoration:
        check(d.start, d.majoration, kMajorationBeforeStartMessage);
        // Both checks run, so a majoration outside the range on both sides could report two
        // messages.
        check(d.majoration, d.end, kMajorationAfterEndMessage);
        break;
    case DateOrderCheck::Capitalisation:
        check(d.start, d.capitalisation, kCapitalisationBeforeStartMessage);
        break;
    }
    return r;
}

} // namespace moratix

/*
 * Turns a calculation's outcome into the rows the result database stores. The first buildGlobalRow
 * overload fills the GLOBAL row from the firm's identity, the case and the result. The second
 * overload also runs fillStatementTerms for the rate table, step dates, capitalisation, notes and
 * rate freshness. buildDetailRows keeps only the shown lines, labels each one, and may drop the
 * unlabelled positive additions.
 */
#include "resultrows.h"

#include "core/calc/calculationinput.h"
#include "core/calc/calculationrun.h"
#include "core/calc/casedata.h"
#include "core/common/numbermasks.h"

namespace moratix {

namespace {

// Payments and deductions keep the user's label when there is one; otherwise the sign picks it, so
// an amount of -100 reads "Versement" and +100 reads "Supplément".
QString labelFor(const ResultLine &line)
{
    switch (line.kind) {
    case KindInitialAmount: return QStringLiteral("Montant Initial");
    case KindMajoration:
        // A majoration line with a zero rate marks where the increase ends.
        return !line.rate.isZero() ? majorationLabel(line.rate) : QStringLiteral("Fin de la majoration");
    case KindCapitalisation: return QStringLiteral("Capitalisation");
    case KindPayment:
    case KindDeduction:
        if (!line.label.isEmpty())
            return line.label;
        return line.amount < 0 ? QStringLiteral("Versement") : QStringLiteral("Supplément");
    case KindInterest: return QStringLiteral("Intérêts");
    default: return QString();
    }
}

bool isShown(const ResultLine &line)
{
    // Only kinds 1 to 8 with a start date reach the statement. Interest lines that earned nothing
    // or cover no days are left out as well.
    if (line.kind <= 0 || line.kind >= 9 || line.start.isNull())
        return false;
    if (line.kind == KindInterest && (line.amount.isZero() || line.days == 0))
        return false;
    return true;
}

QString dateText(const QString &field, Date date)
{
    // The date comes from the computed input, but only when the case's own field holds text, so a
    // blank field stays blank.
    return field.trimmed().isEmpty() ? QString() : formatDate(date);
}

QString dateOrEmpty(Date date) { return date.isNull() ? QString() : formatDate(date); }

// The dates are those of the statement's own lines, so that a step or a capitalisation
// that falls after the end date is not announced.
void fillStatementTerms(GlobalRow &g, const RunOutcome &outcome)
{
    const CalculationInput &in = outcome.input;
    g.tableTaux = outcome.rateTableTitle;
    g.tauxAjoute = in.ratePlus;
    g.tauxMultiplie = in.rateTimes > 0 ? in.rateTimes : Decimal();
    g.optionL211 = in.l211 ? 1 : 0;
    for (const ResultLine &line : outcome.result.lines) {
        if (line.kind == KindMajoration && !line.rate.isZero()) {
            // Without L211 the majoration lines all write the same two fields, so the last
            // non-zero step wins. With L211 a rate of 50 is the one-and-a-half step and any other
            // rate is the doubling.
            if (!in.l211) {
                g.majorationPoints = line.rate;
                g.dateMajoration = formatDate(line.start);
            } else if (line.rate == Decimal(50)) {
                g.dateFoisUnEtDemi = formatDate(line.start);
            } else {
                g.dateFoisDeux = formatDate(line.start);
            }
        }
        // Only the first capitalisation line sets the date.
        if (line.kind == KindCapitalisation && g.dateCapitalisation.isEmpty())
            g.dateCapitalisation = dateOrEmpty(line.start);
    }
    if (in.anatocisme) {
        // A date typed in the case sets the day of every capitalisation, whatever the setting.
        int y = 0, m = 0, d = 0;
        if (!in.capitalisationDate.isNull())
            in.capitalisationDate.toYmd(y, m, d);
        // Example: a typed 31 December gives "au 31 décembre" and a typed 15 June gives the
        // anniversary wording. With no typed date, capitaliserRule 0 chooses the year end.
        const bool yearEnd = in.capitalisationDate.isNull() ? in.capitaliserRule == 0 : (m == 12 && d == 31);
        g.capitalisation = yearEnd ? QStringLiteral("au 31 décembre") : QStringLiteral("à la date anniversaire");
    }
    g.notesTaux = outcome.rateNotes.join(QLatin1Char('\n'));
    if (const std::optional<RatesFreshness> &freshness = outcome.ratesFreshness) {
        g.tauxVerifies = freshness->line;
        g.dateVerificationTaux = dateOrEmpty(freshness->checkedOn);
        g.dateDernierTaux = dateOrEmpty(freshness->newestRow);
    }
}

} // namespace

QString majorationLabel(const Decimal &rate)
{
    return QStringLiteral("Majoration +") + formatRate(rate) + QLatin1Char('%');
}

GlobalRow buildGlobalRow(const FirmIdentity &id, const CaseData &c, const CalculationInput &in,
                         const ResultStore &result)
{
    GlobalRow g;
    const QString postalAndTown = id.postalCode + QLatin1Char(' ') + id.town;
    g.nom = id.name;
    g.adresse1 = id.address1;
    // When the second address line is empty, the postal code and town move up into it and Ville
    // stays empty. Otherwise Ville holds them.
    g.adresse2 = id.address2.isEmpty() ? postalAndTown : id.address2;
    g.ville = id.address2.isEmpty() ? QString() : postalAndTown;
    g.telephone = id.telephone;
    g.fax = id.fax;
    g.email = id.email;
    g.nomDossier = c.name;
    g.montant = in.initialAmount;
    g.solde = result.balance;
    g.cumulInterets = result.totalInterest;
    g.dateJugement = dateText(c.judgmentDate, in.judgmentOrStartDate);
    g.dateApplication = dateText(c.applicationDate, in.applicationOrStartDate);
    g.dateDebutCalcul = formatDate(in.startDate);
    g.dateEcheance = formatDate(in.endDate);
    g.anatocisme = c.anatocisme ? QStringLiteral("Oui") : QStringLiteral("Non");
    g.affectation = c.affectation ? QStringLiteral("Oui") : QStringLiteral("Non");
    g.monnaie = in.currency;
    if (const std::optional<DailyInterestAfter> &after = result.dailyInterestAfter) {
        g.capitalPosterieur = after->capital;
        g.tauxPosterieur = after->daily.rate;
        g.interetsJournaliers = after->daily.amount;
        g.dateChangementTaux = dateOrEmpty(after->changesOn);
        // The after-change rate and amount are filled only when a change date exists, so they stay
        // default otherwise.
        if (!after->changesOn.isNull()) {
            g.tauxApresChangement = after->afterChange.rate;
            g.interetsJournaliersApresChangement = after->afterChange.amount;
        }
    }
    return g;
}

GlobalRow buildGlobalRow(const FirmIdentity &identity, const CaseData &caseData, const RunOutcome &outcome)
{
    // This overload leaves the Terms, Notes and Freshness columns at their defaults; this one
    // fills them.
    GlobalRow g = buildGlobalRow(identity, caseData, outcome.input, outcome.result);
    fillStatementTerms(g, outcome);
    return g;
}

std::vector<DetailRow> buildDetailRows(const ResultStore &result, bool markerFlag)
{
    std::vector<DetailRow> rows;
    rows.reserve(result.lines.size());
    for (const ResultLine &line : result.lines) {
        if (!isShown(line))
            continue;
        DetailRow row;
        row.dateDebut = line.start;
        row.dateFin = line.end;
        row.libelle = labelFor(line);
        row.jours = line.days;
        row.montant = line.amount;
        // A majoration row shows its rate in its label, so its Taux column is left at the default
        // Decimal.
        row.taux = line.kind == KindMajoration ? Decimal() : line.rate;
        row.interets = line.interest;
        row.cumulInterets = line.cumulativeInterest;
        row.typeInfo = line.kind;
        // The test runs on the final label, so when markerFlag is set a line whose own label is
        // "Supplément" is dropped too.
        if (markerFlag && row.libelle == QStringLiteral("Supplément"))
            continue;
        rows.push_back(row);
    }
    return rows;
}

} // namespace moratix

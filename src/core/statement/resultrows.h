#pragma once

#include "firmidentity.h"

#include "core/calc/resultline.h"

#include <QString>
#include <vector>

namespace moratix {

struct CaseData;
struct CalculationInput;
struct RunOutcome;

// The summary row of a statement, as the GLOBAL table holds it.
struct GlobalRow {
    QString nom, adresse1, adresse2, ville, telephone, fax, email;
    QString nomDossier;
    Decimal montant;
    Decimal solde;
    Decimal cumulInterets;
    QString dateJugement, dateApplication, dateDebutCalcul, dateEcheance; // "dd/mm/yyyy" or ""
    QString anatocisme, affectation; // "Oui" / "Non"
    int monnaie = 0;
    // What the statement was computed with; empty texts and 0 where it does not apply (and
    // in a database written before these columns).
    QString tableTaux;                  // the rate table's name
    Decimal tauxAjoute;                 // "Ajouter"
    Decimal tauxMultiplie;              // "Multiplier par", in force when above 0
    Decimal majorationPoints;
    QString dateMajoration;
    int optionL211 = 0;                 // 1: the L211-18 option, whose dates are the decision's and its notification's
    QString dateFoisUnEtDemi, dateFoisDeux; // the L211-18 steps
    QString capitalisation;             // "au 31 décembre" / "à la date anniversaire"
    QString dateCapitalisation;         // the first capitalisation of the statement
    QString notesTaux;                  // the rate notes, one a line
    // How fresh the rates are (RatesFreshness): the statement's line, the day of the table's
    // last check and the start of its newest row, "dd/mm/yyyy". The day of the check is empty
    // for a table never checked; all three are for an own table (and in a database written
    // before these columns).
    QString tauxVerifies;
    QString dateVerificationTaux;
    QString dateDernierTaux;
    // The interest running after the end date (DailyInterestAfter): the capital, nil when
    // none runs; the rate and one day's interest; the day the rate is known to change,
    // empty when it is not, then the new rate and one day's interest at it.
    Decimal capitalPosterieur;
    Decimal tauxPosterieur;
    Decimal interetsJournaliers;
    QString dateChangementTaux;
    Decimal tauxApresChangement;
    Decimal interetsJournaliersApresChangement;
};

// One line of the statement, as the DETAIL table holds it.
struct DetailRow {
    Date dateDebut;
    Date dateFin;        // null: written as ""
    QString libelle;
    int jours = 0;
    Decimal montant;
    Decimal taux;        // 0 on majoration rows, whose rate is in the label
    Decimal interets;
    Decimal cumulInterets;
    int typeInfo = 0;
};

// Whether the row's "Cumul intérêts" is shown, on screen, on paper, in the workbook and in
// the command line's text alike. On an interest stretch, a payment or a supplement it is the
// unpaid interest as the row leaves it: the reader follows it line by line, and sees there
// what a payment set against the interest took off. A capitalisation has just turned it into
// capital, and the initial amount, a majoration or a deduction carry none of their own: an
// empty cell says so better than a 0 the reader would take for a reset.
inline bool showsCumulativeInterest(const DetailRow &row)
{
    return row.typeInfo == KindInterest || row.typeInfo == KindPayment;
}

GlobalRow buildGlobalRow(const FirmIdentity &identity, const CaseData &caseData,
                         const CalculationInput &input, const ResultStore &result);

// The lines of the statement that are shown, with their labels: dropped lines and
// interest lines without capital or days are left out, and with the day-by-day variant
// ("§" in the fax field) so are the supplements without a label of their own.
// The summary row of a run, with what the statement was computed with: its rate table,
// the rate changes, the majoration or L211-18 steps, the capitalisation, the rate notes and
// how fresh the rates are.
GlobalRow buildGlobalRow(const FirmIdentity &identity, const CaseData &caseData, const RunOutcome &outcome);

std::vector<DetailRow> buildDetailRows(const ResultStore &result, bool markerFlag);

// "Majoration +5,00%" for a majoration line of 5 points.
QString majorationLabel(const Decimal &rate);

} // namespace moratix

/*
 * Holds the constant description of every case field the frame makes. kRows lists the rows in Tab
 * order. caseFieldRows copies them once into a static vector, and rowOf searches that vector by
 * field. The pointer rowOf returns stays valid for the rest of the program.
 */
#include "casefieldrows.h"

#include <iterator>

namespace moratix {

namespace {

// These tip texts are shared by several rows.
constexpr const char *kRequired = "Obligatoire";
constexpr const char *kOptional = "Facultatif";

using F = CaseField;
// Each row sets exactly one of text or box. Enter runs from Name through CapitalisationDate, then
// to the Anatocisme box, PaymentsToInterestFirst and finally Afficher; L211 keeps the focus.
// Capitalisation and CapitalisationDate share row 8: the box takes the label column at
// kLabelWidth, and the date, with no label, takes the field column.
const CaseFieldRow kRows[] = {
    {F::Name, "CmbDossier", 0, 268, F::InitialAmount, &CaseData::name, nullptr, "lbl4", "Nom du dossier :",
     "Les exemples de calcul publiés par l'administration peuvent servir de modèles."},
    {F::InitialAmount, "TxtMontantInitial", 1, 110, F::JudgmentDate, &CaseData::initialAmount, nullptr,
     "LblMontantInitial", "Montant initial :", kRequired},
    {F::JudgmentDate, "TxtDateJugement", 2, 90, F::ApplicationDate, &CaseData::judgmentDate, nullptr,
     "LblDateJugement", "Date du jugement :", kOptional},
    {F::ApplicationDate, "TxtDateApplication", 3, 90, F::StartDate, &CaseData::applicationDate, nullptr,
     "LblDateApplication", "Date d'application du jugement :",
     "Facultatif : Conditionne l'application du taux de majoration"},
    {F::StartDate, "TxtDateDébutCalcul", 4, 90, F::EndDate, &CaseData::startDate, nullptr, "LblDateDébutCalcul",
     "Date de début du calcul :", kRequired},
    {F::EndDate, "TxtDateEchéance", 5, 90, F::MajorationRate, &CaseData::endDate, nullptr, "LblDateEchéance",
     "Date d'échéance :", kRequired},
    {F::MajorationRate, "TxtTauxMajoration", 6, 60, F::MajorationDate, &CaseData::majorationRate, nullptr,
     "LblTauxMajoration", "Taux de majoration :", "En principe : 5%"},
    {F::MajorationDate, "TxtDateMajoration", 7, 90, F::CapitalisationDate, &CaseData::majorationDate, nullptr,
     "LblDateMajoration", "Majoration à partir du :", "Facultatif : En principe, 2 mois après la date du jugement"},
    {F::Capitalisation, "ChkAnatocisme", 8, kLabelWidth, F::PaymentsToInterestFirst, nullptr, &CaseData::anatocisme,
     nullptr, "Anatocisme à partir du :", "Capitaliser les intérêts"},
    {F::CapitalisationDate, "TxtDateCapitaliser", 8, 90, F::Capitalisation, &CaseData::capitalisationDate, nullptr,
     nullptr, nullptr, kOptional},
    {F::PaymentsToInterestFirst, "ChkAffectation", 9, 345, kEnterShows, nullptr, &CaseData::affectation, nullptr,
     "Affecter les règlements en priorité aux intérêts", "Affecter les versements en priorité aux intérêts"},
    {F::L211, "ChkL211", 10, 300, kEnterStays, nullptr, &CaseData::l211, nullptr,
     "Option : Article L211-18\ndu Code des assurances", nullptr},
};

} // namespace

const std::vector<CaseFieldRow> &caseFieldRows()
{
    // The function-local static is initialised only once, even on a first call from several
    // threads.
    static const std::vector<CaseFieldRow> rows(std::begin(kRows), std::end(kRows));
    return rows;
}

const CaseFieldRow *rowOf(CaseField f)
{
    // This is a linear search; the first row with the field wins, and no field appears twice in
    // kRows.
    for (const CaseFieldRow &r : caseFieldRows())
        if (r.field == f)
            return &r;
    return nullptr;
}

} // namespace moratix

/*
 * Gives the result database's two tables, GLOBAL and DETAIL, their column lists as name and
 * row-member pairs. The database schema, the inserts, the reads and the CSV header all walk these
 * vectors in their given order, so a column's position is its index here. Each entry's member type
 * decides its SQL type and how it is stored, and its part marks whether older databases may lack
 * it.
 */
#include "resultcolumns.h"

namespace moratix {

const std::vector<GlobalColumn> &globalColumns()
{
    using G = GlobalRow;
    // A function-local static, built once on the first call; later calls return the same vector.
    // Entries without a part are Original, so a new column added here needs a part other than
    // Original, or older files would be judged foreign.
    static const std::vector<GlobalColumn> columns{
        {"Nom", &G::nom},
        {"Adresse1", &G::adresse1},
        {"Adresse2", &G::adresse2},
        {"Ville", &G::ville},
        {"Téléphone", &G::telephone},
        {"Fax", &G::fax},
        {"Email", &G::email},
        {"NomDossier", &G::nomDossier},
        {"Montant", &G::montant},
        {"Solde", &G::solde},
        {"CumulIntérêts", &G::cumulInterets},
        {"DateJugement", &G::dateJugement},
        {"DateApplication", &G::dateApplication},
        {"DateDébutCalcul", &G::dateDebutCalcul},
        {"DateEchéance", &G::dateEcheance},
        {"Anatocisme", &G::anatocisme},
        {"Affectation", &G::affectation},
        {"Monnaie", &G::monnaie},
        {"TableTaux", &G::tableTaux, ColumnPart::Terms},
        {"TauxAjouté", &G::tauxAjoute, ColumnPart::Terms},
        {"TauxMultiplié", &G::tauxMultiplie, ColumnPart::Terms},
        {"MajorationPoints", &G::majorationPoints, ColumnPart::Terms},
        {"DateMajoration", &G::dateMajoration, ColumnPart::Terms},
        {"OptionL211", &G::optionL211, ColumnPart::Terms},
        {"DateFoisUnEtDemi", &G::dateFoisUnEtDemi, ColumnPart::Terms},
        {"DateFoisDeux", &G::dateFoisDeux, ColumnPart::Terms},
        {"Capitalisation", &G::capitalisation, ColumnPart::Terms},
        {"DateCapitalisation", &G::dateCapitalisation, ColumnPart::Terms},
        {"NotesTaux", &G::notesTaux, ColumnPart::Notes},
        {"TauxVérifiés", &G::tauxVerifies, ColumnPart::Freshness},
        {"DateVérificationTaux", &G::dateVerificationTaux, ColumnPart::Freshness},
        {"DateDernierTaux", &G::dateDernierTaux, ColumnPart::Freshness},
        {"CapitalPostérieur", &G::capitalPosterieur, ColumnPart::RunningInterest},
        {"TauxPostérieur", &G::tauxPosterieur, ColumnPart::RunningInterest},
        {"IntérêtsJournaliers", &G::interetsJournaliers, ColumnPart::RunningInterest},
        {"DateChangementTaux", &G::dateChangementTaux, ColumnPart::RunningInterest},
        {"TauxAprèsChangement", &G::tauxApresChangement, ColumnPart::RunningInterest},
        {"IntérêtsJournaliersAprèsChangement", &G::interetsJournaliersApresChangement, ColumnPart::RunningInterest},
    };
    // The reference stays valid for the whole program, so callers may keep it.
    return columns;
}

const std::vector<DetailColumn> &detailColumns()
{
    using D = DetailRow;
    // Libellé is the one NullableText column, so an unset label reaches the database as NULL while
    // every other empty text is stored as ''. TypeInfo is the only Later column of DETAIL, read as
    // empty from older files.
    static const std::vector<DetailColumn> columns{
        {"DateDébut", &D::dateDebut},
        {"DateFin", &D::dateFin},
        {"Libellé", NullableText<D>{&D::libelle}},
        {"Jours", &D::jours},
        {"Montant", &D::montant},
        {"Taux", &D::taux},
        {"Intérêts", &D::interets},
        {"CumulIntérêts", &D::cumulInterets},
        {"TypeInfo", &D::typeInfo, ColumnPart::Later},
    };
    return columns;
}

} // namespace moratix

/*
 * Gives the title a statement uses for a case's rate table, and tells whether the table's rows
 * follow half-years or decisions. Both are decided from the country index and the rate choice.
 */
#include "ratetablekind.h"

#include "calculationinput.h"

#include "rates/ratecatalogue.h"

#include <QFileInfo>

namespace moratix {

QString rateTableTitle(int countryIndex, int rateChoice, const QString &tableFile)
{
    if (countryIndex == 0) {
        // Only the four French variants have fixed titles; any other choice falls through to
        // naming the table from its file.
        switch (rateChoice) {
        case RateChoiceProfessionals: return QStringLiteral("Taux de l'intérêt légal (professionnels)");
        case RateChoiceIndividuals: return QStringLiteral("Taux de l'intérêt légal (particuliers)");
        case RateChoiceEcb: return QStringLiteral("Taux de refinancement de la BCE");
        case RateChoiceBanqueDeFrance: return QStringLiteral("Taux du prêt marginal de la Banque de France");
        default: break;
        }
    } else if (countryIndex == 1) {
        return QStringLiteral("Taux de l'intérêt légal belge");
    }
    const QString fileName = QFileInfo(tableFile).fileName();
    // The catalogue's name for the file comes first. Failing that, the file name without its last
    // suffix is used, so "Taux2Suisse.txt" gives "Taux2Suisse".
    const QString name = catalogueNameOf(fileName);
    return name.isEmpty() ? QFileInfo(tableFile).completeBaseName() : name;
}

RateTableDating rateTableDating(int countryIndex, int rateChoice, bool semesterSchedule)
{
    // The French legal rate variants are half-yearly whether or not the semester schedule applies.
    if (countryIndex == 0 && (rateChoice == RateChoiceProfessionals || rateChoice == RateChoiceIndividuals))
        return RateTableDating::HalfYears;
    if (semesterSchedule)
        return RateTableDating::HalfYears;
    return RateTableDating::Decisions;
}

} // namespace moratix

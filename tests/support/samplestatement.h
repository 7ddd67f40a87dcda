#pragma once

#include "core/statement/resultdatabase.h"
#include "support/testvalues.h"

namespace moratix::test {

// A year at 4 % on 1 000,00: one stretch, 40,00 of interest, for the tests that need a
// statement to print rather than figures to check.
inline ResultTables oneYearStatement(const QString &caseName)
{
    ResultTables t;
    t.global.nomDossier = caseName;
    t.global.montant = 1000;
    t.global.solde = 1040;
    t.global.cumulInterets = 40;
    t.global.dateDebutCalcul = QStringLiteral("01/01/2023");
    t.global.dateEcheance = QStringLiteral("31/12/2023");
    t.global.anatocisme = t.global.affectation = QStringLiteral("Non");
    DetailRow r;
    r.dateDebut = dmy(QStringLiteral("01/01/2023"));
    r.dateFin = dmy(QStringLiteral("31/12/2023"));
    r.libelle = QStringLiteral("Intérêts");
    r.jours = 365;
    r.montant = 1000;
    r.taux = 4;
    r.interets = 40;
    r.cumulInterets = 40;
    r.typeInfo = 5;
    t.detail.push_back(r);
    return t;
}

} // namespace moratix::test

/*
 * Picks the statement's title from the layout's variant number; any variant other than 1, 2 or 4
 * gets the chosen-table title.
 */
#include "reporttemplate.h"

namespace moratix {

QString statementTitle(const StatementLayout &layout)
{
    switch (layout.variant) {
    case 1: return QStringLiteral("Calcul des intérêts au taux légal");
    case 2: return QStringLiteral("Calcul des intérêts au taux légal belge");
    case 4: return QStringLiteral("Calcul des intérêts selon l'article L211-18 du Code des assurances");
    default: break;
    }
    return QStringLiteral("Calcul des intérêts selon la table des taux choisie");
}

} // namespace moratix

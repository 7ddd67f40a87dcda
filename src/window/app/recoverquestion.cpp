/*
 * Builds the French recovery question from a case name and the time it was last typed.
 */
#include "recoverquestion.h"

namespace moratix {

QString recoverQuestion(const QString &caseName, const QDateTime &lastTyped)
{
    const QString name = caseName.trimmed();
    // A name made only of spaces counts as none and gives " (sans nom)".
    const QString which = name.isEmpty() ? QStringLiteral(" (sans nom)")
                                         : QStringLiteral(" « %1 »").arg(name);
    return QStringLiteral("Voulez-vous récupérer le dossier en cours%1, saisi le %2 à %3 ?")
        .arg(which, lastTyped.toString(QStringLiteral("dd/MM/yyyy")), lastTyped.toString(QStringLiteral("hh:mm")));
}

} // namespace moratix

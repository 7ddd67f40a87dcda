/*
 * Maps a report template's name to the title it prints and to whether it carries the letterhead.
 */
#include "reporttemplate.h"

namespace moratix {

ReportTemplate reportTemplateNamed(const QString &name)
{
    const QString withLetterhead = QStringLiteral("Moratix");
    const QString without = QStringLiteral("MoratixSansEntete");
    ReportTemplate t;
    QString member;
    // The name without letterhead is tested first because it also starts with "Moratix"; in the
    // other order it would get the letterhead and the member "SansEntete…".
    if (name.startsWith(without)) {
        member = name.mid(without.size());
    } else if (name.startsWith(withLetterhead)) {
        member = name.mid(withLetterhead.size());
        t.letterhead = true;
    } else {
        // An unknown name gets no letterhead and the member "3", hence the chosen-table title, as
        // "1" or any other member does.
        member = QStringLiteral("3");
    }
    if (member.isEmpty())
        t.title = QStringLiteral("Calcul des intérêts au taux légal");
    else if (member == QLatin1String("2"))
        t.title = QStringLiteral("Calcul des intérêts au taux légal belge");
    else if (member == QLatin1String("4"))
        t.title = QStringLiteral("Calcul des intérêts selon l'article L211-18 du Code des assurances");
    else
        t.title = QStringLiteral("Calcul des intérêts selon la table des taux choisie");
    return t;
}

} // namespace moratix

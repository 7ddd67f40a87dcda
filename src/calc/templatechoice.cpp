/*
 * Builds the template name from the letterhead choice; the layout number is added only above 1, so
 * layout 3 without letterhead gives "MoratixSansEntete3".
 */
#include "templatechoice.h"

#include "ratetablekind.h"

namespace moratix {

QString chooseReportTemplate(const RateTableKind &kind, bool l211, bool letterhead)
{
    const int layout = kind.statementLayout(l211);
    QString name = letterhead ? QStringLiteral("Moratix") : QStringLiteral("MoratixSansEntete");
    if (layout > 1)
        name += QString::number(layout);
    return name;
}

} // namespace moratix

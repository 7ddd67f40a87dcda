/*
 * Pairs the kind's template variant, chosen by the L211-18 option, with the letterhead flag.
 */
#include "templatechoice.h"

#include "ratetablekind.h"

namespace moratix {

StatementLayout chooseReportTemplate(const RateTableKind &kind, bool l211, bool letterhead)
{
    return StatementLayout{kind.statementLayout(l211), letterhead};
}

} // namespace moratix

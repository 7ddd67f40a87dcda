#include "templatechoice.h"

#include "calculationinput.h"

namespace moratix {

StatementLayout chooseReportTemplate(int countryIndex, int rateChoice, bool l211, bool letterhead)
{
    int member = 3;
    if (countryIndex == 0) {
        if (l211)
            member = 4;
        else if (rateChoice == RateChoiceProfessionals || rateChoice == RateChoiceIndividuals)
            member = 1;
    } else if (countryIndex == 1) {
        member = 2;
    }
    return StatementLayout{member, letterhead};
}

} // namespace moratix

#pragma once

#include <QString>

namespace moratix {

// Which statement a run prints: its variant (1 the French statutory rate, 2 the Belgian
// statutory rate, 3 a chosen rate table, 4 article L211-18, each with its own title) and
// whether the firm's letterhead heads it.
struct StatementLayout {
    int variant = 3;
    bool letterhead = false;

    bool operator==(const StatementLayout &other) const
    {
        return variant == other.variant && letterhead == other.letterhead;
    }
};

// The name the command line's text and JSON give it, and older versions stored:
// "Moratix", "Moratix2" ... "Moratix4" with the letterhead, "MoratixSansEntete" ...
// "MoratixSansEntete4" without.
QString storedLayoutName(const StatementLayout &layout);

// The layout such a name stands for; an unknown name reads as "MoratixSansEntete3".
StatementLayout statementLayoutNamed(const QString &name);

} // namespace moratix

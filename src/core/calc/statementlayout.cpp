#include "statementlayout.h"

namespace moratix {

namespace {

const QString kWithLetterhead = QStringLiteral("Moratix");
const QString kWithoutLetterhead = QStringLiteral("MoratixSansEntete");

} // namespace

QString storedLayoutName(const StatementLayout &layout)
{
    // The first variant is the bare name: it was the only template once.
    QString name = layout.letterhead ? kWithLetterhead : kWithoutLetterhead;
    if (layout.variant > 1)
        name += QString::number(layout.variant);
    return name;
}

StatementLayout statementLayoutNamed(const QString &name)
{
    StatementLayout layout;
    QString variant;
    // The longer prefix first: it begins with the shorter one.
    if (name.startsWith(kWithoutLetterhead)) {
        variant = name.mid(kWithoutLetterhead.size());
    } else if (name.startsWith(kWithLetterhead)) {
        variant = name.mid(kWithLetterhead.size());
        layout.letterhead = true;
    } else {
        return layout;
    }
    if (variant.isEmpty())
        layout.variant = 1;
    else if (variant == QLatin1String("2"))
        layout.variant = 2;
    else if (variant == QLatin1String("4"))
        layout.variant = 4;
    return layout;
}

} // namespace moratix

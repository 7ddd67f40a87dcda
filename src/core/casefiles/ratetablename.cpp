#include "ratetablename.h"

namespace moratix {

std::optional<RateTableKind> rateTableFromName(const QString &name, const std::vector<RateCatalogueEntry> &ownTables)
{
    if (const std::optional<RateTableKind> fixed = RateTableKind::fromJsonName(name))
        return fixed;
    // The entries of the fixed kinds (France, Belgium) are no own tables, whatever their files.
    for (const RateCatalogueEntry &entry : ownTables)
        if (entry.fileName == name)
            if (const std::optional<RateTableKind> own = RateTableKind::ownTable(entry.index))
                return own;
    return std::nullopt;
}

QString rateTableName(const RateTableKind &kind, const std::vector<RateCatalogueEntry> &ownTables)
{
    if (!kind.isOwnTable())
        return kind.jsonName();
    for (const RateCatalogueEntry &entry : ownTables)
        if (entry.index == kind.listIndex())
            return entry.fileName;
    return QStringLiteral("Taux%1.txt").arg(kind.listIndex());
}

QStringList fixedRateTableNames()
{
    // The table of a new case first, then the others in the order of their facts.
    QStringList names{RateTableKind().jsonName()};
    for (const RateTableKind &kind : RateTableKind::fixedKinds())
        if (kind != RateTableKind())
            names << kind.jsonName();
    return names;
}

} // namespace moratix

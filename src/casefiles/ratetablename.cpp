/*
 * Maps between the rate-table name a case file stores and the pair of country index and rate
 * choice that selects that table. Fixed names come first from a small table. The run's own tables,
 * from index 2 up, are matched by file name. Any other index is given a "Taux<index>.txt" name.
 */
#include "ratetablename.h"

#include "calc/calculationinput.h"

#include <array>

namespace moratix {

namespace {

struct FixedTable {
    const char *name;
    CaseRateTable table;
};

// In rateTableName the first entry whose pair matches wins. Only "belgique" uses index 1, with the
// country-table choice.
constexpr std::array<FixedTable, 5> kFixedTables{{
    {"professionnels", {0, RateChoiceProfessionals}},
    {"particuliers", {0, RateChoiceIndividuals}},
    {"bce", {0, RateChoiceEcb}},
    {"bdf", {0, RateChoiceBanqueDeFrance}},
    {"belgique", {1, RateChoiceCountryTable}},
}};

// Index 0 and 1 are France and Belgium, named above: their files are no own table.
constexpr int kFirstOwnTableIndex = 2;

} // namespace

// Fixed names are tried before own tables, so an own file named like a fixed entry never selects
// it. Own entries at index 0 or 1 are skipped. An unknown name gives no value.
std::optional<CaseRateTable> rateTableFromName(const QString &name, const std::vector<RateCatalogueEntry> &ownTables)
{
    for (const FixedTable &fixed : kFixedTables)
        if (name == QLatin1String(fixed.name))
            return fixed.table;
    for (const RateCatalogueEntry &entry : ownTables)
        if (entry.index >= kFirstOwnTableIndex && entry.fileName == name)
            return CaseRateTable{entry.index, RateChoiceCountryTable};
    return std::nullopt;
}

QString rateTableName(int countryIndex, int rateChoice, const std::vector<RateCatalogueEntry> &ownTables)
{
    // A case of a country table keeps whatever choice it was saved with; only France reads it.
    const int choice = countryIndex == 0 ? rateChoice : RateChoiceCountryTable;
    // For France the saved choice picks one of the four French names; for Belgium the forced
    // choice matches "belgique". For index 3 no fixed entry matches, so the own table at index 3
    // gives its file name.
    for (const FixedTable &fixed : kFixedTables)
        if (fixed.table.countryIndex == countryIndex && fixed.table.rateChoice == choice)
            return QString::fromLatin1(fixed.name);
    for (const RateCatalogueEntry &entry : ownTables)
        if (entry.index == countryIndex)
            return entry.fileName;
    // For an index that is neither fixed nor listed, such as 7, this gives "Taux7.txt".
    return QStringLiteral("Taux%1.txt").arg(countryIndex);
}

QStringList fixedRateTableNames()
{
    QStringList names;
    for (const FixedTable &fixed : kFixedTables)
        names << QString::fromLatin1(fixed.name);
    return names;
}

} // namespace moratix

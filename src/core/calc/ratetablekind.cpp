/*
 * Holds one row of facts per table kind, indexed by the kind's Id, and the RateTableKind members
 * that read or search it. The fixed kinds are every row but the last, built once into a list. The
 * last row serves every own table, whose list index the kind carries itself. Lookups by list
 * entry, stored numbers or JSON name scan that list in order and take the first match. A list
 * index that no fixed kind holds is treated as an own table, and a null text field reads as an
 * empty string.
 */
#include "ratetablekind.h"

#include <array>

namespace moratix {

namespace {

const char kLegalRateGuideUrl[] = "https://www.service-public.fr/particuliers/vosdroits/F783";
const char kLegalRateGuideText[] =
    "Le calcul des intérêts légaux dus par un adversaire : le guide de l'administration";
// Shared by both legal-rate rows: their newest row is named by its half-year.
constexpr NewestRowWording kLegalRateWording{"taux légal", NewestRowNaming::HalfYear};

// One row per RateTableKind::Id, in its order: the variants of the France entry in the order
// of their buttons, then the tables that are entries of the list alone.
const std::array<RateTableFacts, 6> kFacts{{
    {0, 2, "particuliers", "Taux de l'intérêt légal (particuliers)", "FrancePart.txt",
     "Particulier", "OptPart", "", nullptr,
     RateTableDating::HalfYears, false, 1, 4, CaseFieldSet::LegalRate, WorkingFileRule::Edited,
     "", "5,00", kLegalRateGuideUrl, kLegalRateGuideText, nullptr, kLegalRateWording},
    {0, 1, "professionnels", "Taux de l'intérêt légal (professionnels)", "FrancePro.txt",
     "Professionnel", "OptPro", "", nullptr,
     RateTableDating::HalfYears, false, 1, 4, CaseFieldSet::LegalRate, WorkingFileRule::Edited,
     "", "5,00", kLegalRateGuideUrl, kLegalRateGuideText, nullptr, kLegalRateWording},
    {0, 3, "bce", "Taux de refinancement de la BCE", "FranceBCE.txt",
     "Taux BCE", "OptBCE", "Taux Banque Centrale Européenne", "BCE",
     RateTableDating::Decisions, true, 3, 4, CaseFieldSet::MarketRate, WorkingFileRule::AsChosen,
     "10,00", "5,00",
     "https://www.ecb.europa.eu/stats/policy_and_exchange_rates/key_ecb_interest_rates/html/index.fr.html",
     "Consulter les taux monétaires directeurs de la Banque Centrale Européenne.",
     "D.U2.EUR.4F.KR.MRR_FR.LEV", {"BCE", NewestRowNaming::Decision}},
    {0, 4, "bdf", "Taux du prêt marginal de la Banque de France", "FranceBdF.txt",
     "Taux BdF", "OptBdF", "Taux Banque de France", "Banque de France",
     RateTableDating::Decisions, false, 3, 4, CaseFieldSet::MarketRate, WorkingFileRule::EditedForOneRun,
     "", "5,00", "https://www.banque-france.fr/fr/statistiques/taux-et-cours/taux-directeurs-bce",
     "Consulter les taux monétaires directeurs de la Banque de France (Prêt marginal au jour le jour).",
     "D.U2.EUR.4F.KR.MLFR.LEV", {"Banque de France", NewestRowNaming::Decision}},
    {1, 0, "belgique", "Taux de l'intérêt légal belge", "Taux1Belgique.txt",
     nullptr, nullptr, nullptr, nullptr,
     RateTableDating::Decisions, false, 2, 2, CaseFieldSet::JudgmentDate, WorkingFileRule::Edited,
     "", "", nullptr, nullptr, nullptr, {"Belgique", NewestRowNaming::Year}},
    // An own table: its country index is its handle's.
    {-1, 0, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr,
     RateTableDating::Decisions, false, 3, 3, CaseFieldSet::StartAndEnd, WorkingFileRule::Edited,
     "", "", nullptr, nullptr, nullptr, {nullptr, NewestRowNaming::None}},
}};

// The last row, which every own table shares; fixedKinds stops before it.
constexpr std::size_t kOwnTableRow = kFacts.size() - 1;

QString text(const char *utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

} // namespace

const RateTableFacts &RateTableKind::facts() const { return kFacts[static_cast<std::size_t>(id_)]; }

const std::vector<RateTableKind> &RateTableKind::fixedKinds()
{
    // Ties the rows to Id: a value of Id inserted before OwnTable without its row of facts fails
    // to compile here.
    static_assert(kOwnTableRow == static_cast<std::size_t>(Id::OwnTable), "one row of facts per kind, in order");
    // Built on the first call only; its order is the order of the rows, which the scans below take
    // as their priority.
    static const std::vector<RateTableKind> kinds = [] {
        std::vector<RateTableKind> all;
        for (std::size_t row = 0; row < kOwnTableRow; ++row)
            all.push_back(RateTableKind(static_cast<Id>(row)));
        return all;
    }();
    return kinds;
}

// A fixed kind's entry gives none: ownTable(1) is none because Belgium holds entry 1, while
// ownTable(2) is an own table of index 2.
std::optional<RateTableKind> RateTableKind::ownTable(int listIndex)
{
    if (listIndex < 0)
        return std::nullopt;
    for (const RateTableKind &kind : fixedKinds())
        if (kind.listIndex() == listIndex)
            return std::nullopt;
    return RateTableKind(Id::OwnTable, listIndex);
}

int RateTableKind::listIndex() const { return isOwnTable() ? ownIndex_ : facts().countryIndex; }

RateTableKind RateTableKind::ofListEntry(int listIndex, const RateTableKind &variant)
{
    // An index that no fixed kind holds is an own table, whatever `variant` is.
    if (const std::optional<RateTableKind> own = ownTable(listIndex))
        return *own;
    if (variant.isVariant() && variant.listIndex() == listIndex)
        return variant;
    std::optional<RateTableKind> first;
    for (const RateTableKind &kind : fixedKinds()) {
        if (kind.listIndex() != listIndex)
            continue;
        // A kind alone on its entry, or the default kind among the variants, wins at once;
        // otherwise the first variant met is kept as the fallback.
        if (!kind.isVariant() || kind == RateTableKind())
            return kind;
        if (!first)
            first = kind;
    }
    // Trace: ofListEntry(0, belgium()) passes individuals(), a variant, and stops at
    // professionals(), the default; ofListEntry(1, ecb()) gives belgium(); a negative index
    // matches nothing and gives the default kind.
    return first.value_or(RateTableKind());
}

std::optional<RateTableKind> RateTableKind::fromStored(int countryIndex, int rateChoice)
{
    if (const std::optional<RateTableKind> own = ownTable(countryIndex))
        return own;
    // A kind alone on its entry ignores rateChoice: fromStored(1, 9) gives belgium(),
    // fromStored(0, 3) gives ecb(), and fromStored(0, 0) gives none because no variant stores 0.
    for (const RateTableKind &kind : fixedKinds())
        if (kind.listIndex() == countryIndex && (!kind.isVariant() || kind.storedRateChoice() == rateChoice))
            return kind;
    return std::nullopt;
}

std::optional<RateTableKind> RateTableKind::variantFromStored(int rateChoice)
{
    // Only variants are searched, so a rate choice of 0, which Belgium and the own tables store,
    // gives none; 2 gives individuals().
    for (const RateTableKind &kind : fixedKinds())
        if (kind.isVariant() && kind.storedRateChoice() == rateChoice)
            return kind;
    return std::nullopt;
}

QString RateTableKind::jsonName() const { return text(facts().jsonName); }

std::optional<RateTableKind> RateTableKind::fromJsonName(const QString &name)
{
    // Only fixed kinds have names, so an own table never comes back from a name.
    for (const RateTableKind &kind : fixedKinds())
        if (name == kind.jsonName())
            return kind;
    return std::nullopt;
}

QString RateTableKind::title(const QString &ownTableName) const
{
    // The pointer, not its text, decides: an own table's null title takes the argument.
    return facts().title ? text(facts().title) : ownTableName;
}

RateTableDating RateTableKind::dating(bool semesterSchedule) const
{
    return semesterSchedule ? RateTableDating::HalfYears : facts().dating;
}

RateTableDating RateTableKind::notesDating(bool semesterSchedule, const RateTable &rates) const
{
    // Only an own table counts its rows here; a fixed kind with a single row keeps its kind's
    // dating.
    if (isOwnTable() && usedRowCount(rates) == 1)
        return RateTableDating::SingleRate;
    return dating(semesterSchedule);
}

int RateTableKind::statementLayout(bool l211) const
{
    // For example, ecb() gives 3, or 4 with the option, and belgium() gives 2 either way.
    return l211 ? facts().l211StatementLayout : facts().statementLayout;
}

// Null facts, such as an own table's file name or a kind with no series or default, give empty
// strings.
QString RateTableKind::fileName() const { return text(facts().fileName); }
QString RateTableKind::ecbSeries() const { return text(facts().ecbSeries); }
QString RateTableKind::defaultRatePlus() const { return text(facts().defaultRatePlus); }
QString RateTableKind::defaultMajoration() const { return text(facts().defaultMajoration); }

} // namespace moratix

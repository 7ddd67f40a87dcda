#pragma once

#include "ratenotes.h"

#include <QString>
#include <optional>
#include <vector>

namespace moratix {

// The case fields a table uses: the window shows them (CaseFields), a run reads only them
// (caseFieldsInUse), a case file keeps them.
enum class CaseFieldSet {
    // The judgment and application dates and the majoration; the L211-18 option. A new case
    // is capitalised, with the default majoration proposed.
    LegalRate,
    // The start and end dates; the L211-18 option, unticked when the table is chosen. A case
    // file stores neither the judgment dates nor the majoration rate.
    MarketRate,
    // The judgment date besides the start and end dates; no L211-18 option. Capitalised.
    JudgmentDate,
    // The start and end dates; the L211-18 option. Not capitalised.
    StartAndEnd,
};

// What becomes of the working file "Taux.txt", the table the grid shows and edits, when a
// case is computed on the table (the rate frame's rule: RateFrame::afterRun).
enum class WorkingFileRule {
    // The run computes on the working table as edited.
    Edited,
    // The run computes on the working table as edited; then the table's own file is put back
    // in its place: an edit lasts one calculation.
    EditedForOneRun,
    // The run computes on the table as chosen, never on edits, which are therefore never
    // offered for keeping; the working file then shows what was computed on (the semester
    // schedule when the run made one).
    AsChosen,
};

// How a statement names the newest row of its table when it says how fresh its rates are.
enum class NewestRowNaming {
    None,     // an own table: the firm answers for it, the statement says nothing
    Decision, // "BCE : dernière décision, taux du 17/06/2026"
    HalfYear, // "taux légal : 1er semestre 2026"
    Year,     // "Belgique : taux 2026"
};

struct NewestRowWording {
    const char *source; // who sets the rates, as the statement names it
    NewestRowNaming naming;
};

// Everything that depends on the kind of rate table, one row per kind. The stored numbers
// live here and at the edges that store them (case files, settings, identity file): nothing
// else compares kinds by number.
struct RateTableFacts {
    // The numbers a case file, the settings and the identity file store. countryIndex: the
    // entry of the list of tables, "Taux<n>…" (an own table's is its handle's);
    // rateChoice: the variant of the France entry, 0 for a table that is an entry alone.
    int countryIndex;
    int rateChoice;
    const char *jsonName;   // the name in a JSON case; null: an own table, named by its file
    const char *title;      // the statement's name of the table; null: an own table's name
    // The maker's file of the table: shipped, refreshed from the site at start-up, and for a
    // variant copied into the France entry's file when chosen. Null for an own table.
    const char *fileName;
    // A variant of the France entry has a radio button under the list; null for the others.
    const char *variantText;
    const char *variantObjectName;
    const char *variantToolTip;
    const char *marketLabel;  // under the variants, naming the market rate; null for none
    RateTableDating dating;
    bool semesterScheduleOffered; // the run asks whether to use half-yearly rates only
    // The report template variant: 1 "Moratix", 2 "Moratix2", 3 "Moratix3", 4 "Moratix4"
    // (each "MoratixSansEntete…" without the letterhead); with the L211-18 option ticked.
    int statementLayout;
    int l211StatementLayout;
    CaseFieldSet fields;
    WorkingFileRule workingFile;
    const char *defaultRatePlus;    // "Ajouter" when the table is chosen or a case is new
    const char *defaultMajoration;  // the majoration rate of a new case
    // The link shown above the case fields; null: none shown.
    const char *guideUrl;
    const char *guideText;
    // The series of the ECB Data Portal (flow FM) the table follows, refreshed from the ECB
    // itself rather than from the maker's site; null for a table the ECB does not publish.
    const char *ecbSeries;
    NewestRowWording newestRow;
};

// A kind of rate table: the French legal rate for individuals or professionals, the ECB
// and Banque de France rates (the four variants of the France entry of the list), the
// Belgian legal rate, or one of the firm's own tables with its index in the list. A small
// value: its facts are one row of one table (ratetablekind.cpp). Adding a kind is a value
// of Id, a row of facts and, if needed, a named constructor.
class RateTableKind {
public:
    // The professionals' legal rate: a new case's and a new installation's table.
    RateTableKind() = default;

    static RateTableKind individuals() { return RateTableKind(Id::Individuals); }
    static RateTableKind professionals() { return RateTableKind(Id::Professionals); }
    static RateTableKind ecb() { return RateTableKind(Id::Ecb); }
    static RateTableKind banqueDeFrance() { return RateTableKind(Id::BanqueDeFrance); }
    static RateTableKind belgium() { return RateTableKind(Id::Belgium); }
    // The own table of the list's entry `listIndex`; none for an entry a fixed kind holds
    // (0 France, 1 Belgium) or a negative index.
    static std::optional<RateTableKind> ownTable(int listIndex);
    // Every kind but the own tables, in the order of the table of facts: the variants in the
    // order of their buttons, the tables the start-up refreshes in the order it fetches them.
    static const std::vector<RateTableKind> &fixedKinds();

    const RateTableFacts &facts() const;
    bool isOwnTable() const { return id_ == Id::OwnTable; }
    bool isVariant() const { return facts().variantText != nullptr; }
    // The entry of the list of tables the kind is, or is a variant of.
    int listIndex() const;

    // The kind of the list's entry `listIndex`: `variant` for the entry it is a variant of,
    // the entry's own table otherwise. An entry a fixed kind holds whose variants do not
    // include `variant` gives its first variant.
    static RateTableKind ofListEntry(int listIndex, const RateTableKind &variant);

    // The numbers stored for it, and back. A country index of a table that is an entry alone
    // (Belgium, an own table) takes any rate choice; the France entry takes only those of its
    // variants. None for a negative country index.
    int storedCountryIndex() const { return listIndex(); }
    int storedRateChoice() const { return facts().rateChoice; }
    static std::optional<RateTableKind> fromStored(int countryIndex, int rateChoice);
    // The variant of the France entry a stored rate choice names (the setting OptionCalcul).
    static std::optional<RateTableKind> variantFromStored(int rateChoice);

    // The name of a fixed kind in a JSON case; empty for an own table (named by its file).
    QString jsonName() const;
    static std::optional<RateTableKind> fromJsonName(const QString &name);

    // The name a statement gives the table: the fixed kind's, or `ownTableName` for an own
    // table ("Suisse" for "Taux2Suisse.txt": see rateTableNameOfFile).
    QString title(const QString &ownTableName) const;
    // A table replaced by the semester schedule is dated by half-years, whatever its kind.
    RateTableDating dating(bool semesterSchedule) const;
    // The dating the rate notes go by for a run on `rates`: the kind's, but an own table of
    // a single row is a contractual rate, which no later row can be missing from.
    RateTableDating notesDating(bool semesterSchedule, const RateTable &rates) const;
    // The report template variant (RateTableFacts::statementLayout).
    int statementLayout(bool l211) const;
    QString fileName() const;
    QString ecbSeries() const;
    QString defaultRatePlus() const;
    QString defaultMajoration() const;

    friend bool operator==(const RateTableKind &a, const RateTableKind &b)
    {
        return a.id_ == b.id_ && a.ownIndex_ == b.ownIndex_;
    }
    friend bool operator!=(const RateTableKind &a, const RateTableKind &b) { return !(a == b); }

private:
    // One per row of the table of facts.
    enum class Id { Individuals, Professionals, Ecb, BanqueDeFrance, Belgium, OwnTable };

    explicit RateTableKind(Id id, int ownIndex = -1) : id_(id), ownIndex_(ownIndex) {}

    Id id_ = Id::Professionals;
    int ownIndex_ = -1; // the list index of an own table
};

} // namespace moratix

#pragma once

#include "resultrows.h"

#include <variant>
#include <vector>

namespace moratix {

// Where a column stands in the statement's story. The database file and the command
// line's JSON both take their names from here, and older files rely on them: a name
// never changes.
enum class ColumnPart {
    Original,  // in the first result databases
    Later,     // added since: an older database lacks it, reads it as empty and gains it
    Terms,     // what the statement was computed with (added since; the JSON's "table")
    Notes,     // the rate notes (added since; the JSON writes them as its "warnings")
    Freshness, // how fresh the rates are (added since; the JSON names them in English:
               // "ratesFreshness", "ratesCheckedOn", "newestRateDate")
    RunningInterest, // the interest after the end date (added since; the JSON's
                     // "dailyInterestAfter")
};

inline bool addedLater(ColumnPart part) { return part != ColumnPart::Original; }

// A text the database keeps as NULL while it is unset, where the other texts are stored
// as '': a statement line's label, as the records never given one always were.
template <typename Row>
struct NullableText {
    QString Row::*member;
};

template <typename Row>
using ColumnField = std::variant<QString Row::*, NullableText<Row>, Decimal Row::*, int Row::*, Date Row::*>;

// One column of GLOBAL or DETAIL: its name (UTF-8, several carry accents), the member of
// the row it holds, whose type gives its SQL type and how every output writes it.
template <typename Row>
struct ResultColumn {
    const char *name;
    ColumnField<Row> field;
    ColumnPart part = ColumnPart::Original;

    QString columnName() const { return QString::fromUtf8(name); }
};

using GlobalColumn = ResultColumn<GlobalRow>;
using DetailColumn = ResultColumn<DetailRow>;

// In the order of the database's columns, which the CSV header follows too.
const std::vector<GlobalColumn> &globalColumns();
const std::vector<DetailColumn> &detailColumns();

// TEXT, REAL or INTEGER, after the member's type.
template <typename Row>
const char *sqlTypeOf(const ResultColumn<Row> &column)
{
    switch (column.field.index()) {
    case 2: return "REAL";
    case 3: return "INTEGER";
    default: return "TEXT";
    }
}

// Calls the overload of `visitor` that takes the member's value, with a NullableText's
// value given as its NullableText tag and the text.
template <typename Row, typename Visitor>
auto visitValue(const ResultColumn<Row> &column, const Row &row, Visitor &&visitor)
{
    return std::visit(
        [&](const auto &member) {
            using Member = std::decay_t<decltype(member)>;
            if constexpr (std::is_same_v<Member, NullableText<Row>>)
                return visitor(member, row.*(member.member));
            else
                return visitor(row.*member);
        },
        column.field);
}

} // namespace moratix

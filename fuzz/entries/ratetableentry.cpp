/*
 * Fuzz check for rate tables read from arbitrary bytes: the bytes are decoded as CP1252, split
 * into lines and read both leniently and strictly, and each step is held to a property. The checks
 * cover the row cap, lookups, the save and reread round trip, the strict reading's verdict,
 * loading the working file, the removal of repeated rows, and a save and reload of the working
 * file. An empty result means every property held, or that a scratch file could not be written or
 * read. Otherwise the text names the property that failed.
 */
#include "fuzzentries.h"
#include "fuzzscratch.h"

#include "core/calc/ratetable.h"
#include "core/calc/ratetablereading.h"
#include "core/calc/workingratetable.h"
#include "core/common/cp1252.h"
#include "core/common/textfile.h"

#include <algorithm>
#include <climits>

namespace moratix::fuzz {

namespace {

bool sameRate(const Decimal &a, const Decimal &b) { return a == b; }

bool sameRows(const std::vector<RatePeriod> &a, const std::vector<RatePeriod> &b)
{
    // Both ranges are passed, so tables of different lengths compare unequal rather than reading
    // past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RatePeriod &x, const RatePeriod &y) {
        return x.start == y.start && sameRate(x.rate, y.rate);
    });
}

// Only the rows with a start date, in their order; these are the rows rateTableLines writes, so
// they are what a reread can give back.
std::vector<RatePeriod> datedRows(const RateTable &t)
{
    std::vector<RatePeriod> rows;
    std::copy_if(t.rows.begin(), t.rows.end(), std::back_inserter(rows),
                 [](const RatePeriod &r) { return !r.start.isNull(); });
    return rows;
}

// The rate found for a day is one of the table's rates, or 0 for an empty table.
QString lookupFault(const RateTable &t)
{
    // Days probed: the null date, both int extremes and the calendar's outer days, then each
    // probed row's start and the days on either side of it.
    std::vector<Date> days = {Date{}, Date{INT_MIN}, Date{INT_MAX}, Date::fromYmd(1, 1, 1),
                              Date::fromYmd(9999, 12, 31)};
    // At most 64 rows are probed, so at most 5 + 64 × 3 = 197 days are looked up, however large
    // the table.
    const std::size_t probed = std::min<std::size_t>(t.rows.size(), 64);
    for (std::size_t i = 0; i < probed; ++i) {
        const int d = t.rows[i].start.days;
        days.push_back(Date{d});
        // The guards keep d - 1 and d + 1 from overflowing at INT_MIN and INT_MAX.
        if (d > INT_MIN)
            days.push_back(Date{d - 1});
        if (d < INT_MAX)
            days.push_back(Date{d + 1});
    }
    for (const Date day : days) {
        const Decimal rate = rateInForce(t, day);
        // An empty table must give zero; any other table must give a rate equal to one of its
        // rows.
        const bool known = t.rows.empty()
            ? rate.isZero()
            : std::any_of(t.rows.begin(), t.rows.end(), [&](const RatePeriod &r) { return sameRate(r.rate, rate); });
        if (!known)
            return QStringLiteral("the rate in force on day %1 is in no row").arg(day.days);
    }
    return QString();
}

} // namespace

QString fuzzRateTable(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    const QStringList lines = splitTextLines(decodeCp1252(bytes));
    const RateTable table = parseRateTable(lines);
    if (table.rows.size() > static_cast<std::size_t>(kMaxRateRows))
        return QStringLiteral("more than %1 rows read").arg(kMaxRateRows);
    if (const QString fault = lookupFault(table); !fault.isEmpty())
        return fault;

    // The saved lines hold the dated rows, and read back as the same rows and lines.
    const QStringList saved = rateTableLines(table);
    const RateTable reread = parseRateTable(saved);
    // The reread is compared with the dated rows alone, since undated rows are never written.
    if (!sameRows(datedRows(table), reread.rows))
        return QStringLiteral("a saved table reads back with other rows");
    // A second save of the reread table must give the very same lines.
    if (rateTableLines(reread) != saved)
        return QStringLiteral("a saved table saves again into other lines");

    RateTable adjusted = table;
    adjustRates(adjusted, Decimal("0.5"), Decimal("1.5"));

    // The working file as a calculation loads it and saves it back: read as another
    // editor may have written it (a byte-order mark, CR alone), and refused, with a
    // message, exactly when the strict reading finds a line it cannot read.
    const QString workingFile = scratchPath(kWorkingRateFileName);
    // Failing to write or read the scratch file ends the run with no verdict.
    if (!writeRawFile(workingFile, bytes))
        return QString();
    const std::optional<QStringList> edited = readEditedTextLines(workingFile);
    if (!edited)
        return QString();
    // Two readings of the same lines: the lenient one, as a calculation loads the table, and the
    // strict one, which sets aside the lines it cannot read.
    const RateTable editedTable = parseRateTable(*edited);
    const RateTableReading strict = readRateTable(*edited);
    if (strict.table.rows.size() > static_cast<std::size_t>(kMaxRateRows))
        return QStringLiteral("more than %1 rows read strictly").arg(kMaxRateRows);
    // A row the strict reading keeps must have a start date and a readable rate.
    for (const RatePeriod &row : strict.table.rows)
        if (row.start.isNull() || !row.rate.isValid())
            return QStringLiteral("the strict reading kept an undated or unreadable row");
    // A usable reading must give an empty refusal text, and an unusable one a non-empty text.
    if (strict.isUsable() != rateTableRefusal(strict, QString()).isEmpty())
        return QStringLiteral("a table refused without a reason, or a reason for a usable one");
    SilentPrompts prompts;
    WorkingRateTables tables;
    // The load's result must be true exactly when the strict reading refused no row.
    if (loadWorkingRateTable(tables, workingFile, prompts) != strict.refusedRows.empty())
        return QStringLiteral("the working file loads without a word though a line is unreadable, or the reverse");
    // The loaded rows must match the lenient parse of the edited lines, undated rows included.
    if (!sameRows(tables.working.rows, editedTable.rows))
        return QStringLiteral("the working file loads into other rows than its lines read");
    RateTable unrepeated = editedTable;
    removeRepeatedRows(unrepeated);
    // No two neighbouring rows may share both start and rate once repeats are removed.
    for (std::size_t i = 1; i < unrepeated.rows.size(); ++i)
        if (unrepeated.rows[i].start == unrepeated.rows[i - 1].start
            && sameRate(unrepeated.rows[i].rate, unrepeated.rows[i - 1].rate))
            return QStringLiteral("a repeated row was kept");
    // Saving removes repeated rows from the table before writing, so the reload must equal the
    // dated rows of the unrepeated copy. For example, two rows with the same start and rate plus
    // an undated row reload as a single row.
    if (!saveWorkingRateTable(tables, workingFile))
        return QString();
    WorkingRateTables loaded;
    // The load's result is not checked here; the rows it gives are compared instead.
    loadWorkingRateTable(loaded, workingFile, prompts);
    if (!sameRows(loaded.working.rows, datedRows(unrepeated)))
        return QStringLiteral("the saved working file loads into other rows");
    return QString();
}

} // namespace moratix::fuzz

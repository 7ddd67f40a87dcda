#include "resultdatabase.h"

#include "resultcolumns.h"

#include "core/common/filereplace.h"
#include "core/common/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <system_error>

namespace moratix {

namespace {

const QString kWriteFailure = QStringLiteral("Impossible d'enregistrer le résultat dans la base : ");
const QString kReadFailure = QStringLiteral("Impossible de lire le résultat dans la base : ");
const QString kClearFailure = QStringLiteral("Impossible de vider la base des résultats : ");

// A table's schema, as the column table gives it.
struct ColumnDef {
    QString name;
    const char *type;
    bool late; // databases of older versions lack it: it reads as empty there and is
               // added on the next write
};

struct TableDef {
    const char *name;
    std::vector<ColumnDef> columns;
};

template <typename Row>
TableDef tableOf(const char *name, const std::vector<ResultColumn<Row>> &columns)
{
    TableDef table{name, {}};
    for (const ResultColumn<Row> &column : columns)
        table.columns.push_back({column.columnName(), sqlTypeOf(column), addedLater(column.part)});
    return table;
}

const TableDef &globalTable()
{
    static const TableDef table = tableOf("GLOBAL", globalColumns());
    return table;
}

const TableDef &detailTable()
{
    static const TableDef table = tableOf("DETAIL", detailColumns());
    return table;
}

// The late columns a table of an older version lacks, by position.
using MissingColumns = std::vector<int>;

// The row number that keeps the statement in its order; an alias of SQLite's rowid, so a
// table made without it still reads back in order through rowid.
const QString kRowKey = QStringLiteral("Ligne");

QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString quoted(const char *utf8Identifier) { return quoted(QString::fromUtf8(utf8Identifier)); }

// Every column in order; a missing one is selected as NULL, so that the values keep their
// positions whatever the version that made the table.
QString columnList(const TableDef &table, const MissingColumns &missing = {})
{
    QStringList names;
    for (int i = 0; i < int(table.columns.size()); ++i) {
        const bool absent = std::find(missing.begin(), missing.end(), i) != missing.end();
        names << (absent ? QStringLiteral("NULL") : quoted(table.columns[i].name));
    }
    return names.join(QStringLiteral(", "));
}

QString createStatement(const TableDef &table)
{
    QStringList columns{quoted(kRowKey) + QStringLiteral(" INTEGER PRIMARY KEY")};
    for (const ColumnDef &column : table.columns)
        columns << quoted(column.name) + QLatin1Char(' ') + QLatin1String(column.type);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(table.name) + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString insertStatement(const TableDef &table)
{
    QStringList marks;
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + quoted(table.name) + QStringLiteral(" (") + columnList(table) +
           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Qt refuses to remove a connection while a QSqlDatabase or QSqlQuery still refers to it:
// the queries of an operation are locals declared after its Connection, so they are gone
// before this destructor runs.
class Connection {
public:
    enum class Mode { ReadWrite, ReadOnly };

    Connection(const QString &path, Mode mode) : name_(uniqueName())
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(path);
        if (mode == Mode::ReadOnly)
            db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        open_ = db_.open();
    }

    ~Connection()
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }

    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return open_; }
    QSqlDatabase &db() { return db_; }

private:
    static QString uniqueName()
    {
        static std::atomic<unsigned long long> counter{0};
        return QStringLiteral("moratix-resultdb-%1").arg(++counter);
    }

    QString name_;
    QSqlDatabase db_;
    bool open_ = false;
};

// SQLite's primary result code (the driver reports extended codes).
int primaryCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;

// The user reads this: the usual causes in French, the engine's own words otherwise (a
// trigger's message, for one, is already the sentence meant for the reader).
QString describe(const QSqlError &error)
{
    switch (primaryCode(error)) {
    case kSqliteBusy:
    case kSqliteLocked: return QStringLiteral("le fichier est occupé par un autre programme.");
    case kSqliteReadOnly: return QStringLiteral("le fichier ne peut pas être modifié.");
    case kSqliteCorrupt:
    case kSqliteNotADatabase: return QStringLiteral("le fichier n'est pas une base de données lisible.");
    case kSqliteFull: return QStringLiteral("le disque est plein.");
    case kSqliteCantOpen: return QStringLiteral("le fichier ne peut pas être ouvert.");
    default: break;
    }
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

bool run(QSqlDatabase &db, const QString &sql, QString *why, int *code = nullptr)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    *why = describe(query.lastError());
    if (code)
        *code = primaryCode(query.lastError());
    return false;
}

void rollback(QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("ROLLBACK"));
}

enum class TableState { Missing, Ours, OursWithoutLateColumns, Foreign };

bool inspect(QSqlDatabase &db, const TableDef &table, TableState *state, QString *why, int *code = nullptr,
             MissingColumns *missingLate = nullptr)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"))) {
        *why = describe(query.lastError());
        if (code)
            *code = primaryCode(query.lastError());
        return false;
    }
    query.addBindValue(QString::fromUtf8(table.name));
    if (!query.exec()) {
        *why = describe(query.lastError());
        if (code)
            *code = primaryCode(query.lastError());
        return false;
    }
    QStringList present;
    while (query.next())
        present << query.value(0).toString();
    if (present.isEmpty()) {
        *state = TableState::Missing;
        return true;
    }

    MissingColumns lateMissing;
    for (int i = 0; i < int(table.columns.size()); ++i) {
        if (present.contains(table.columns[i].name, Qt::CaseInsensitive))
            continue;
        if (table.columns[i].late) {
            lateMissing.push_back(i);
            continue;
        }
        *state = TableState::Foreign;
        return true;
    }
    for (const QString &name : present) {
        bool known = name.compare(kRowKey, Qt::CaseInsensitive) == 0;
        for (std::size_t i = 0; i < table.columns.size() && !known; ++i)
            known = name.compare(table.columns[i].name, Qt::CaseInsensitive) == 0;
        if (!known) {
            *state = TableState::Foreign;
            return true;
        }
    }
    *state = lateMissing.empty() ? TableState::Ours : TableState::OursWithoutLateColumns;
    if (missingLate)
        *missingLate = lateMissing;
    return true;
}

QString foreignTable(const TableDef &table)
{
    return QStringLiteral("la table %1 n'a pas les colonnes d'une base de résultats.")
        .arg(QString::fromUtf8(table.name));
}

// Creates what is missing and refuses a table of someone else's making; to be run inside
// the caller's transaction so that a refusal changes nothing.
bool ensureSchema(QSqlDatabase &db, QString *why)
{
    for (const TableDef *table : {&globalTable(), &detailTable()}) {
        TableState state;
        MissingColumns missing;
        if (!inspect(db, *table, &state, why, nullptr, &missing))
            return false;
        switch (state) {
        case TableState::Foreign:
            *why = foreignTable(*table);
            return false;
        case TableState::Missing:
            if (!run(db, createStatement(*table), why))
                return false;
            break;
        case TableState::OursWithoutLateColumns:
            // Only tried when the column is absent, so a failure here is a real one.
            for (const int i : missing)
                if (!run(db, QStringLiteral("ALTER TABLE ") + quoted(table->name) + QStringLiteral(" ADD COLUMN ") +
                                 quoted(table->columns[i].name) + QLatin1Char(' ') +
                                 QLatin1String(table->columns[i].type),
                         why))
                    return false;
            break;
        case TableState::Ours:
            break;
        }
    }
    return true;
}

bool emptyTables(QSqlDatabase &db, QString *why)
{
    return run(db, QStringLiteral("DELETE FROM ") + quoted(globalTable().name), why) &&
           run(db, QStringLiteral("DELETE FROM ") + quoted(detailTable().name), why);
}

QVariant isoDate(Date date)
{
    if (date.isNull())
        return QVariant(QMetaType::fromType<QString>()); // NULL
    int y = 0, m = 0, d = 0;
    date.toYmd(y, m, d);
    return QString::asprintf("%04d-%02d-%02d", y, m, d);
}

bool parseIsoDate(const QVariant &value, Date *date)
{
    if (value.isNull()) {
        *date = Date{};
        return true;
    }
    const QString text = value.toString();
    if (text.isEmpty()) {
        *date = Date{};
        return true;
    }
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() != 2 || parts[2].size() != 2)
        return false;
    bool okY = false, okM = false, okD = false;
    const int y = parts[0].toInt(&okY), m = parts[1].toInt(&okM), d = parts[2].toInt(&okD);
    if (!okY || !okM || !okD || !isRealDate(y, m, d))
        return false;
    *date = Date::fromYmd(y, m, d);
    return true;
}

// The columns hold binary numbers: each figure is stored as the double nearest to it,
// which reads back as the same decimal (every figure of a statement has far fewer than
// fifteen digits), so that a report drawn from the database shows what was computed.
QVariant figure(const Decimal &value) { return value.toDouble(); }
Decimal figureOf(const QVariant &stored) { return Decimal::fromDouble(stored.toDouble()); }

// Empty texts are stored as '' rather than NULL, as the reports and the workbook expect.
QVariant text(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

// The value a column of the row is stored as.
template <typename Row>
QVariant storedValue(const ResultColumn<Row> &column, const Row &row)
{
    struct Stored {
        QVariant operator()(const QString &value) const { return text(value); }
        QVariant operator()(const NullableText<Row> &, const QString &value) const { return value; }
        QVariant operator()(const Decimal &value) const { return figure(value); }
        QVariant operator()(int value) const { return value; }
        QVariant operator()(Date value) const { return isoDate(value); }
    };
    return visitValue(column, row, Stored{});
}

// The row's member set from its stored value; false when the value cannot be one (a date
// that is no date).
template <typename Row>
bool setFromStored(const ResultColumn<Row> &column, const QVariant &value, Row *row)
{
    return std::visit(
        [&](const auto &member) {
            using Member = std::decay_t<decltype(member)>;
            if constexpr (std::is_same_v<Member, NullableText<Row>>)
                row->*(member.member) = value.toString();
            else if constexpr (std::is_same_v<Member, QString Row::*>)
                row->*member = value.toString();
            else if constexpr (std::is_same_v<Member, Decimal Row::*>)
                row->*member = figureOf(value);
            else if constexpr (std::is_same_v<Member, int Row::*>)
                row->*member = value.toInt(); // NULL, read as 0, in a table without it
            else
                return parseIsoDate(value, &(row->*member));
            return true;
        },
        column.field);
}

template <typename Row>
bool insertRows(QSqlDatabase &db, const TableDef &table, const std::vector<ResultColumn<Row>> &columns,
                const std::vector<Row> &rows, QString *why)
{
    QSqlQuery query(db);
    if (!query.prepare(insertStatement(table))) {
        *why = describe(query.lastError());
        return false;
    }
    for (const Row &row : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            query.bindValue(int(i), storedValue(columns[i], row));
        if (!query.exec()) {
            *why = describe(query.lastError());
            return false;
        }
    }
    return true;
}

template <typename Row>
bool readRows(QSqlDatabase &db, const TableDef &table, const std::vector<ResultColumn<Row>> &columns,
              const MissingColumns &missing, const QString &order, std::vector<Row> *rows, QString *why)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT ") + columnList(table, missing) + QStringLiteral(" FROM ") +
                    quoted(table.name) + order)) {
        *why = describe(query.lastError());
        return false;
    }
    while (query.next()) {
        Row row;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (!setFromStored(columns[i], query.value(int(i)), &row)) {
                *why = QStringLiteral("une date de la table %1 est illisible.").arg(QString::fromUtf8(table.name));
                return false;
            }
        rows->push_back(row);
    }
    return true;
}

bool readGlobal(QSqlDatabase &db, const MissingColumns &missing, GlobalRow *g, QString *why)
{
    std::vector<GlobalRow> rows;
    if (!readRows(db, globalTable(), globalColumns(), missing, QStringLiteral(" ORDER BY rowid LIMIT 1"), &rows, why))
        return false;
    if (rows.empty()) {
        *why = QStringLiteral("elle ne contient aucun résultat.");
        return false;
    }
    *g = rows.front();
    return true;
}

void report(QString *error, const QString &prefix, const QString &why)
{
    if (error)
        *error = prefix + why;
}

// SQLite's side files travel with their database: a journal left beside a new file of the
// same name would be "rolled back" into it.
const QStringList kSideSuffixes{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

enum class Health { Usable, Broken, Unknown };

// Broken: not an SQLite file, damaged, or holding tables of someone else's making; such a
// file would make every later write fail. Unknown: it could not be looked at (locked,
// unreadable), which is no reason to put it aside.
Health checkHealth(const QString &path)
{
    Connection connection(path, Connection::Mode::ReadWrite);
    if (!connection.isOpen())
        return Health::Unknown;
    QSqlDatabase &db = connection.db();

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        const int code = primaryCode(query.lastError());
        return code == kSqliteNotADatabase || code == kSqliteCorrupt ? Health::Broken : Health::Unknown;
    }
    const bool fine = query.next() && query.value(0).toString() == QLatin1String("ok");
    query.finish();
    if (!fine)
        return Health::Broken;

    for (const TableDef *table : {&globalTable(), &detailTable()}) {
        TableState state;
        QString why;
        int code = -1;
        if (!inspect(db, *table, &state, &why, &code))
            return code == kSqliteNotADatabase || code == kSqliteCorrupt ? Health::Broken : Health::Unknown;
        if (state == TableState::Foreign)
            return Health::Broken;
    }
    return Health::Usable;
}

bool createSchema(const QString &path)
{
    Connection connection(path, Connection::Mode::ReadWrite);
    if (!connection.isOpen())
        return false;
    QString why;
    if (!run(connection.db(), QStringLiteral("BEGIN IMMEDIATE"), &why))
        return false;
    if (!ensureSchema(connection.db(), &why) || !connection.db().commit()) {
        rollback(connection.db());
        return false;
    }
    return true;
}

void setAside(const QString &base)
{
    const QString aside = base + QStringLiteral(".corrompu");
    for (const QString &suffix : kSideSuffixes)
        QFile::remove(aside + suffix);
    if (!replaceFileWith(base, aside))
        return;
    for (const QString &suffix : kSideSuffixes)
        if (QFileInfo::exists(base + suffix))
            replaceFileWith(base + suffix, aside + suffix);
}

bool compactInto(const QString &base, const QString &target)
{
    Connection connection(base, Connection::Mode::ReadWrite);
    if (!connection.isOpen())
        return false;
    // VACUUM INTO takes no bound parameter for its file name: this is the one value put
    // into SQL text, as a string literal with its single quotes doubled.
    const QString literal = QLatin1Char('\'') + QString(target).replace(QLatin1Char('\''), QStringLiteral("''")) +
                            QLatin1Char('\'');
    QString why;
    return run(connection.db(), QStringLiteral("VACUUM INTO ") + literal, &why);
}

} // namespace

bool writeResultDatabase(const QString &path, const ResultTables &tables, QString *error)
{
    Connection connection(path, Connection::Mode::ReadWrite);
    if (!connection.isOpen()) {
        report(error, kWriteFailure, describe(connection.db().lastError()));
        return false;
    }
    QSqlDatabase &db = connection.db();

    QString why;
    if (!run(db, QStringLiteral("BEGIN IMMEDIATE"), &why)) {
        report(error, kWriteFailure, why);
        return false;
    }
    const bool written = ensureSchema(db, &why) && emptyTables(db, &why) && insertRows(db, globalTable(), globalColumns(), std::vector<GlobalRow>{tables.global}, &why) &&
                         insertRows(db, detailTable(), detailColumns(), tables.detail, &why);
    if (!written || !db.commit()) {
        if (written)
            why = describe(db.lastError());
        rollback(db);
        report(error, kWriteFailure, why);
        return false;
    }
    return true;
}

bool clearResultDatabase(const QString &path, QString *error)
{
    // Opening a missing file would create it: there is nothing to clear.
    if (!QFileInfo::exists(path))
        return true;

    Connection connection(path, Connection::Mode::ReadWrite);
    if (!connection.isOpen()) {
        report(error, kClearFailure, describe(connection.db().lastError()));
        return false;
    }
    QSqlDatabase &db = connection.db();

    QString why;
    if (!run(db, QStringLiteral("BEGIN IMMEDIATE"), &why)) {
        report(error, kClearFailure, why);
        return false;
    }
    bool cleared = true;
    for (const TableDef *table : {&globalTable(), &detailTable()}) {
        TableState state;
        if (!inspect(db, *table, &state, &why)) {
            cleared = false;
        } else if (state == TableState::Foreign) {
            why = foreignTable(*table);
            cleared = false;
        } else if (state != TableState::Missing) {
            cleared = run(db, QStringLiteral("DELETE FROM ") + quoted(table->name), &why);
        }
        if (!cleared)
            break;
    }
    if (!cleared || !db.commit()) {
        if (cleared)
            why = describe(db.lastError());
        rollback(db);
        report(error, kClearFailure, why);
        return false;
    }
    return true;
}

std::optional<ResultTables> readResultDatabase(const QString &path, QString *error)
{
    if (!QFileInfo::exists(path)) {
        report(error, kReadFailure, QStringLiteral("le fichier %1 est introuvable.").arg(QDir::toNativeSeparators(path)));
        return std::nullopt;
    }
    Connection connection(path, Connection::Mode::ReadOnly);
    if (!connection.isOpen()) {
        report(error, kReadFailure, describe(connection.db().lastError()));
        return std::nullopt;
    }
    QSqlDatabase &db = connection.db();

    QString why;
    // One read transaction, so that both tables come from the same write.
    if (!run(db, QStringLiteral("BEGIN"), &why)) {
        report(error, kReadFailure, why);
        return std::nullopt;
    }
    ResultTables tables;
    TableState states[2] = {TableState::Missing, TableState::Missing};
    MissingColumns missing[2];
    const TableDef *defs[2] = {&globalTable(), &detailTable()};
    bool read = inspect(db, globalTable(), &states[0], &why, nullptr, &missing[0]) &&
                inspect(db, detailTable(), &states[1], &why, nullptr, &missing[1]);
    // A table of someone else's making says more about the file than a missing one.
    for (int i = 0; read && i < 2; ++i)
        if (states[i] == TableState::Foreign) {
            why = foreignTable(*defs[i]);
            read = false;
        }
    for (int i = 0; read && i < 2; ++i)
        if (states[i] == TableState::Missing) {
            why = QStringLiteral("la table %1 est absente.").arg(QString::fromUtf8(defs[i]->name));
            read = false;
        }
    read = read && readGlobal(db, missing[0], &tables.global, &why) && readRows(db, detailTable(), detailColumns(), missing[1], QStringLiteral(" ORDER BY rowid"), &tables.detail, &why);
    rollback(db);
    if (!read) {
        report(error, kReadFailure, why);
        return std::nullopt;
    }
    return tables;
}

bool maintainResultDatabase(const QString &dataFolder, Prompts &prompts)
{
    const QDir folder(dataFolder);
    const QString base = folder.filePath(kResultDatabaseFileName);
    const QString backup = folder.filePath(kResultDatabaseBackupName);
    const QString compact = folder.filePath(kResultDatabaseCompactName);

    // No database is shipped: the first start makes it. A file that cannot serve goes
    // aside; it only ever holds the last result, and keeping it would make every
    // calculation fail on it.
    if (QFileInfo::exists(base) && checkHealth(base) == Health::Broken)
        setAside(base);
    // Makes the file when missing, gives the tables to an SQLite file that lacks them, and
    // changes nothing in a sound one.
    createSchema(base);

    // A backup left by an interrupted upkeep would make the copy fail.
    QFile::remove(backup);
    if (!QFile::copy(base, backup)) {
        prompts.message(kDatabaseIncident, PromptIcon::Critical);
        return false;
    }

    // From here every failure is passed over: the upkeep must not stop the program.
    QFile::remove(compact);
    if (!compactInto(base, compact) || !replaceFileWith(compact, base))
        QFile::remove(compact);
    if (!QFileInfo::exists(base))
        QFile::copy(backup, base);
    QFile::remove(backup);
    return true;
}

} // namespace moratix

/*
 * Exercises writeResultDatabase, readResultDatabase, clearResultDatabase and
 * maintainResultDatabase against real SQLite files in fresh temporary folders. Statements are
 * built from the globalRow and detailRow fixtures, then written, read back and compared with
 * differences, which names the first field that does not match. RawDb opens a second connection of
 * its own to the same file. Through it the tests inspect stored column types, plant older schemas,
 * stray rows or a trigger, and count rows. Failure tests check the exact error text and check that
 * neither the file's bytes nor the folder's listing changed. Upkeep tests pass a ScriptedPrompts
 * and require its verify() to return an empty string.
 */
#include "core/statement/resultcolumns.h"
#include "core/statement/resultdatabase.h"
#include "support/filebytes.h"
#include "support/readonlyfolder.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include "support/testvalues.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace moratix;
using moratix::test::bytesOf;
using moratix::test::writeBytes;
using moratix::test::ScriptedPrompts;

// Registers ResultTables with the meta-type system so it can be a QTest data column; addColumn and
// QFETCH in writtenAndReadBack depend on it.
Q_DECLARE_METATYPE(moratix::ResultTables)

namespace {

// The only window title the read-only upkeep test accepts on the prompt it expects.
const QString kTitle = QStringLiteral("Calcul des Moratix");
// Every failed write's message starts with this; the failure tests append the expected reason and
// compare the whole string.
const QString kWritePrefix = QStringLiteral("Impossible d'enregistrer le résultat dans la base : ");

Date day(int y, int m, int d) { return Date::fromYmd(y, m, d); }

// Fills the firm, the case, the three amounts and two of the dates. Ville, fax, the judgment and
// application dates, every rate-term field and monnaie keep their defaults, so tests that do not
// set them compare empty or zero values. Solde is montant plus cumulInterets: 10000 + 412.57 =
// 10412.57.
GlobalRow globalRow(const QString &caseName = QStringLiteral("Martin c/ SARL Lebrun"))
{
    GlobalRow g;
    g.nom = QStringLiteral("Cabinet Girard");
    g.adresse1 = QStringLiteral("12 rue des Lices");
    g.adresse2 = QStringLiteral("49100 Angers");
    g.telephone = QStringLiteral("02 41 00 00 00");
    g.email = QStringLiteral("contact@girard.fr");
    g.nomDossier = caseName;
    g.montant = moratix::test::dec(10000.0);
    g.solde = moratix::test::dec(10412.57);
    g.cumulInterets = moratix::test::dec(412.57);
    g.dateDebutCalcul = QStringLiteral("15/01/2024");
    g.dateEcheance = QStringLiteral("31/12/2024");
    g.anatocisme = QStringLiteral("Non");
    g.affectation = QStringLiteral("Oui");
    return g;
}

// One DETAIL row with kind stored in typeInfo. Callers pass Date{} as end to get the null end date
// that payment and marker rows carry.
DetailRow detailRow(Date start, Date end, const QString &label, int days, double amount, double rate,
                    double interest, double cumul, int kind)
{
    DetailRow r;
    r.dateDebut = start;
    r.dateFin = end;
    r.libelle = label;
    r.jours = days;
    r.montant = moratix::test::dec(amount);
    r.taux = moratix::test::dec(rate);
    r.interets = moratix::test::dec(interest);
    r.cumulInterets = moratix::test::dec(cumul);
    r.typeInfo = kind;
    return r;
}

// Pairs the shared GLOBAL fixture, renamed per test, with the given DETAIL rows.
ResultTables statement(const QString &caseName, std::vector<DetailRow> detail)
{
    return ResultTables{globalRow(caseName), std::move(detail)};
}

// The first field that differs, or nothing.
QString differences(const ResultTables &got, const ResultTables &want)
{
    const GlobalRow &a = got.global, &b = want.global;
    // Identity and date texts sit in a fixed order so the index in the message names the field: a
    // differing ville reports "GLOBAL text 3" and affectation is 13.
    const QStringList ga{a.nom, a.adresse1, a.adresse2, a.ville, a.telephone, a.fax, a.email, a.nomDossier,
                         a.dateJugement, a.dateApplication, a.dateDebutCalcul, a.dateEcheance, a.anatocisme,
                         a.affectation};
    const QStringList gb{b.nom, b.adresse1, b.adresse2, b.ville, b.telephone, b.fax, b.email, b.nomDossier,
                         b.dateJugement, b.dateApplication, b.dateDebutCalcul, b.dateEcheance, b.anatocisme,
                         b.affectation};
    for (int i = 0; i < ga.size(); ++i)
        if (ga[i] != gb[i])
            return QStringLiteral("GLOBAL text %1: \"%2\" instead of \"%3\"").arg(i).arg(ga[i], gb[i]);
    // Amounts and currency are reported together, without values; the messages only need to point
    // at the group.
    if (a.montant != b.montant || a.solde != b.solde || a.cumulInterets != b.cumulInterets || a.monnaie != b.monnaie)
        return QStringLiteral("GLOBAL amounts or currency differ");
    // Rate-term texts form a second list with its own indexing from 0, so "GLOBAL term 6" means
    // notesTaux.
    const QStringList ta{a.tableTaux, a.dateMajoration, a.dateFoisUnEtDemi, a.dateFoisDeux, a.capitalisation,
                         a.dateCapitalisation, a.notesTaux, a.tauxVerifies, a.dateVerificationTaux,
                         a.dateDernierTaux};
    const QStringList tb{b.tableTaux, b.dateMajoration, b.dateFoisUnEtDemi, b.dateFoisDeux, b.capitalisation,
                         b.dateCapitalisation, b.notesTaux, b.tauxVerifies, b.dateVerificationTaux,
                         b.dateDernierTaux};
    for (int i = 0; i < ta.size(); ++i)
        if (ta[i] != tb[i])
            return QStringLiteral("GLOBAL term %1: \"%2\" instead of \"%3\"").arg(i).arg(ta[i], tb[i]);
    if (a.tauxAjoute != b.tauxAjoute || a.tauxMultiplie != b.tauxMultiplie || a.majorationPoints != b.majorationPoints)
        return QStringLiteral("GLOBAL rate changes differ");
    if (a.optionL211 != b.optionL211)
        return QStringLiteral("GLOBAL L211-18 option differs");
    // Row counts are compared before the loop so that both vectors can be indexed up to
    // got.detail.size().
    if (got.detail.size() != want.detail.size())
        return QStringLiteral("%1 DETAIL rows instead of %2").arg(got.detail.size()).arg(want.detail.size());
    for (std::size_t i = 0; i < got.detail.size(); ++i) {
        const DetailRow &x = got.detail[i], &y = want.detail[i];
        // Dates are printed as raw day counts (Date::days) rather than formatted, so a null date
        // still shows a number.
        if (x.dateDebut != y.dateDebut || x.dateFin != y.dateFin)
            return QStringLiteral("DETAIL row %1: dates %2-%3 instead of %4-%5")
                .arg(i).arg(x.dateDebut.days).arg(x.dateFin.days).arg(y.dateDebut.days).arg(y.dateFin.days);
        if (x.libelle != y.libelle)
            return QStringLiteral("DETAIL row %1: label \"%2\" instead of \"%3\"").arg(i).arg(x.libelle, y.libelle);
        if (x.taux != y.taux)
            return QStringLiteral("DETAIL row %1: rate %2 instead of %3").arg(i).arg(x.taux.toFrench(), y.taux.toFrench());
        // The remaining figures and the kind are reported as one group without their values.
        if (x.jours != y.jours || x.montant != y.montant || x.interets != y.interets ||
            x.cumulInterets != y.cumulInterets || x.typeInfo != y.typeInfo)
            return QStringLiteral("DETAIL row %1: figures differ").arg(i);
    }
    // An empty string means the two statements match; callers test it with isEmpty or QVERIFY2.
    return QString();
}

// A connection of the test's own, to look at the file as another reader would and to
// prepare fixtures.
class RawDb {
public:
    // Each instance takes the next counter_ value into its connection name, so connections opened
    // one after another or nested never share a name in Qt's registry. The open() result is not
    // checked; a file that cannot be opened shows up as failing queries.
    explicit RawDb(const QString &path) : name_(QStringLiteral("test-raw-%1").arg(++counter_))
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(path);
        db_.open();
    }
    // Closes first, then drops this object's handle, then removes the connection. Qt warns on
    // removeDatabase while a QSqlDatabase still refers to it. The tests scope RawDb in braces so
    // that this runs before the code under test opens the file again.
    ~RawDb()
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    // Returns isActive(), which is true only when the statement ran. It logs the SQL and the
    // driver error so a failing QVERIFY shows the cause.
    bool exec(const QString &sql)
    {
        QSqlQuery q(db_);
        if (!q.exec(sql))
            qWarning() << sql << q.lastError().text();
        return q.isActive();
    }
    // Only the first result row is returned. A failed query or an empty result gives an empty
    // list, so count() then reads an invalid QVariant and returns 0, for a missing table as well.
    QVariantList row(const QString &sql)
    {
        QSqlQuery q(db_);
        QVariantList values;
        if (q.exec(sql) && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i);
        return values;
    }
    QStringList columns(const QString &table)
    {
        QSqlQuery q(db_);
        QStringList names;
        if (q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
            while (q.next())
                names << q.value(0).toString();
        return names;
    }
    // Row count of a table, 0 when the query fails.
    int count(const QString &table) { return row(QStringLiteral("SELECT count(*) FROM ") + table).value(0).toInt(); }

private:
    // A single counter shared by every RawDb in the process, incremented before use, so names
    // start at test-raw-1.
    static inline int counter_ = 0;
    QString name_;
    QSqlDatabase db_;
};

// Plain files only, sorted by name. Tests compare the result with a one-element list to prove that
// no side file remains beside the database.
QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// Gives the column's member a value no other column of the row gets: the `n`th of its kind.
template <typename Row>
void setOwnValue(const ResultColumn<Row> &column, int n, Row *row)
{
    // The visitor picks the assignment by the member pointer's type. Texts, including those
    // wrapped in NullableText through its member, get "texte n". Decimals get
    // Decimal::fromScaled(100 * n + 25, 2), for example 325 at scale 2 for n = 3. Ints get n + 1,
    // so column 0 does not hold the default 0. The remaining alternative gets a date whose year,
    // month and day all move with n.
    std::visit(
        [&](const auto &member) {
            using Member = std::decay_t<decltype(member)>;
            if constexpr (std::is_same_v<Member, NullableText<Row>>)
                row->*(member.member) = QStringLiteral("texte %1").arg(n);
            else if constexpr (std::is_same_v<Member, QString Row::*>)
                row->*member = QStringLiteral("texte %1").arg(n);
            else if constexpr (std::is_same_v<Member, Decimal Row::*>)
                row->*member = Decimal::fromScaled(100 * n + 25, 2);
            else if constexpr (std::is_same_v<Member, int Row::*>)
                row->*member = n + 1;
            else
                row->*member = Date::fromYmd(2000 + n, 1 + n % 12, 1 + n);
        },
        column.field);
}

// Renders any column's value as text through visitValue, so columns of different kinds can be
// compared and quoted in one message. The NullableText overload receives the wrapper and the text;
// dates go through formatDate.
template <typename Row>
QString shownValue(const ResultColumn<Row> &column, const Row &row)
{
    struct Shown {
        QString operator()(const QString &v) const { return v; }
        QString operator()(const NullableText<Row> &, const QString &v) const { return v; }
        QString operator()(const Decimal &v) const { return v.toFrench(); }
        QString operator()(int v) const { return QString::number(v); }
        QString operator()(Date v) const { return formatDate(v); }
    };
    return visitValue(column, row, Shown{});
}

// Each column's name in the file and its value read back, or what differs.
template <typename Row>
QString columnsRoundTrip(const std::vector<ResultColumn<Row>> &columns, const Row &written, const Row &read,
                         const QStringList &fileColumns)
{
    // The expected file columns are "Ligne" followed by every column's name in table order. The
    // whole list must match, so an extra, missing or reordered column fails before any value is
    // compared.
    QStringList names{QStringLiteral("Ligne")};
    for (const ResultColumn<Row> &column : columns)
        names << column.columnName();
    if (fileColumns != names)
        return QStringLiteral("the file's columns are %1").arg(fileColumns.join(QLatin1Char(',')));
    // Values are compared in their rendered form, and the first column that differs is named with
    // both its read and its written value.
    for (const ResultColumn<Row> &column : columns)
        if (shownValue(column, read) != shownValue(column, written))
            return QStringLiteral("%1 reads \"%2\" back instead of \"%3\"")
                .arg(column.columnName(), shownValue(column, read), shownValue(column, written));
    return QString();
}

// Bytes that are not an SQLite file. They are reused as the broken database and as leftover upkeep
// files.
const QByteArray kGarbage("Ceci n'est pas une base de donn\xe9""es, seulement du texte.\r\n");

} // namespace

// Each slot builds its file in its own QTemporaryDir, so no test sees another's database.
class TestResultDatabase : public QObject {
    Q_OBJECT
private slots:
    // Each row is one statement chosen for an edge case of the write/read round trip.
    void writtenAndReadBack_data()
    {
        QTest::addColumn<ResultTables>("tables");

        // A statement with no DETAIL rows must still produce exactly one GLOBAL row, which the
        // count at the end of writtenAndReadBack checks.
        QTest::newRow("empty statement: one GLOBAL row, no DETAIL row") << statement(QStringLiteral("Vide"), {});

        QTest::newRow("null end date reads back null")
            << statement(QStringLiteral("Versement"),
                         {detailRow(day(2024, 3, 1), Date{}, QStringLiteral("Versement"), 0, -2500.0, 0.0, 0.0, 0.0, 4)});

        // The majoration row stores Taux 0 and carries its percentage only in the label; the round
        // trip must alter neither.
        QTest::newRow("majoration row keeps Taux 0, its rate is in the label")
            << statement(QStringLiteral("Majoration"),
                         {detailRow(day(2024, 5, 2), Date{}, QString::fromUtf8("Majoration +5,00%"), 0, 0.0, 0.0,
                                    0.0, 0.0, 2),
                          detailRow(day(2024, 5, 2), day(2024, 6, 30), QString::fromUtf8("Intérêts"), 60, 10000.0,
                                    13.22, 217.32, 217.32, 5)});

        {
            // Apostrophes, double quotes, guillemets, a dash, a superscript, a semicolon and "--"
            // all appear in stored texts, and each must read back unchanged.
            ResultTables t = statement(QString::fromUtf8("Dossier l'huissier « Noël »"),
                                       {detailRow(day(2024, 2, 1), Date{}, QString::fromUtf8("Frais d'acte \"urgent\" — 2ᵉ"),
                                                  0, 120.5, 0.0, 0.0, 0.0, 4)});
            t.global.nom = QString::fromUtf8("Me Dupré & fils");
            t.global.fax = QString::fromUtf8("§");
            // Ville is otherwise empty in globalRow, so this row is the one that checks a
            // non-empty ville.
            t.global.ville = QString::fromUtf8("L'Haÿ-les-Roses; DROP TABLE GLOBAL;--");
            QTest::newRow("accents and quotes in texts") << t;
        }

        {
            // Gives every rate-term field a non-default value, including optionL211 and a
            // notesTaux of two lines. With that, the term list, the rate-change check and the L211
            // check in differences all compare something.
            ResultTables t = statement(QStringLiteral("Termes"), {});
            t.global.tableTaux = QStringLiteral("Taux du prêt marginal de la Banque de France");
            t.global.tauxAjoute = moratix::test::dec(1.25);
            t.global.tauxMultiplie = moratix::test::dec(1.5);
            t.global.majorationPoints = moratix::test::dec(5.0);
            t.global.dateMajoration = QStringLiteral("16/05/2024");
            t.global.optionL211 = 1;
            t.global.dateFoisUnEtDemi = QStringLiteral("16/06/2024");
            t.global.dateFoisDeux = QStringLiteral("16/08/2024");
            t.global.capitalisation = QString::fromUtf8("au 31 décembre");
            t.global.dateCapitalisation = QStringLiteral("31/12/2024");
            t.global.notesTaux = QString::fromUtf8("Aucun taux avant le 01/01/2021 dans la table : le taux de 4,00 % "
                                                   "est appliqué du 01/06/2020 au 31/12/2020.\n"
                                                   "Dernier taux connu de la table : 2,40 %, taux supposé inchangé depuis le 17/06/2026.");
            t.global.tauxVerifies = QString::fromUtf8("Taux vérifiés le 13/12/2026 (Banque de France : dernière décision, "
                                                      "taux du 17/06/2026)");
            t.global.dateVerificationTaux = QStringLiteral("13/12/2026");
            t.global.dateDernierTaux = QStringLiteral("17/06/2026");
            QTest::newRow("what the statement was computed with, notes on two lines") << t;
        }

        // Rates such as 4.22, 8.01 and 0.1 have no exact binary form; they must still read back
        // equal to the Decimal that was written.
        QTest::newRow("float rates come back as the same floats")
            << statement(QStringLiteral("Taux"),
                         {detailRow(day(2024, 1, 15), day(2024, 6, 30), QString::fromUtf8("Intérêts"), 168, 10000.0,
                                    4.22, 194.24, 194.24, 5),
                          detailRow(day(2024, 7, 1), day(2024, 12, 31), QString::fromUtf8("Intérêts"), 184, 10000.0,
                                    8.01, 403.79, 598.03, 5),
                          detailRow(day(2025, 1, 1), day(2025, 1, 31), QString::fromUtf8("Intérêts"), 31, 10000.0,
                                    0.1, 0.85, 598.88, 5)});

        // Dates go backwards (a Capitalisation on the start date comes after a later Versement)
        // and the last row has an empty label. Reading must keep the written order.
        QTest::newRow("rows keep the statement's order, not a date order")
            << statement(QStringLiteral("Ordre"),
                         {detailRow(day(2024, 1, 15), Date{}, QStringLiteral("Montant Initial"), 0, 10000.0, 0.0, 0.0,
                                    0.0, 1),
                          detailRow(day(2024, 1, 15), day(2024, 3, 31), QString::fromUtf8("Intérêts"), 77, 10000.0,
                                    4.22, 89.02, 89.02, 5),
                          detailRow(day(2024, 3, 31), Date{}, QStringLiteral("Versement"), 0, -1000.0, 0.0, 0.0,
                                    89.02, 4),
                          detailRow(day(2024, 1, 15), Date{}, QStringLiteral("Capitalisation"), 0, 89.02, 0.0, 0.0,
                                    0.0, 3),
                          detailRow(day(2024, 4, 1), day(2024, 4, 30), QString(), 30, 9089.02, 4.22, 31.53, 31.53,
                                    7)});
    }

    void writtenAndReadBack()
    {
        // Uses a fresh file named kResultDatabaseFileName in a new folder, so every row starts
        // with no file.
        QFETCH(ResultTables, tables);
        QTemporaryDir dir;
        const QString path = dir.filePath(kResultDatabaseFileName);

        QString error;
        QVERIFY2(writeResultDatabase(path, tables, &error), qPrintable(error));
        const std::optional<ResultTables> back = readResultDatabase(path, &error);
        QVERIFY2(back, qPrintable(error));
        const QString diff = differences(*back, tables);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // A second connection confirms the file holds one GLOBAL row, independently of what the
        // reader returns.
        QCOMPARE(RawDb(path).count(QStringLiteral("GLOBAL")), 1);
    }

    // Other readers (reports, workbook) query the file directly: the stored forms matter.
    void storedForms()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kResultDatabaseFileName);
        // The Versement carries a non-zero rate and monnaie is set to 1, so the stored Taux and
        // Monnaie differ from their defaults.
        ResultTables t = statement(QStringLiteral("Formes"),
                                   {detailRow(day(2024, 1, 15), Date{}, QStringLiteral("Versement"), 0, -100.0, 4.22,
                                              0.0, 0.0, 4)});
        t.global.monnaie = 1;
        QVERIFY(writeResultDatabase(path, t));

        RawDb raw(path);
        // DETAIL start dates are stored as ISO text, a null end as SQL NULL, Taux as a REAL and
        // TypeInfo as an integer. Accented column names need double quotes in SQL.
        QCOMPARE(raw.row(QString::fromUtf8("SELECT \"DateDébut\", typeof(DateFin), Taux, typeof(Taux), TypeInfo "
                                           "FROM DETAIL")),
                 (QVariantList{QStringLiteral("2024-01-15"), QStringLiteral("null"), 4.22, QStringLiteral("real"), 4}));
        // GLOBAL dates keep the dd/mm/yyyy text they were given. An empty DateJugement is stored
        // as empty text, and typeof reports 'text', not 'null'.
        QCOMPARE(raw.row(QString::fromUtf8("SELECT DateJugement, typeof(DateJugement), \"DateDébutCalcul\", "
                                           "\"DateEchéance\", Monnaie FROM GLOBAL")),
                 (QVariantList{QString(), QStringLiteral("text"), QStringLiteral("15/01/2024"),
                               QStringLiteral("31/12/2024"), 1}));
    }

    // Every column of the table is written under its name and read back into its own
    // member: a column that shared another's member would read back the other's value.
    void everyColumnRoundTrips()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kResultDatabaseFileName);
        ResultTables t;
        // The column index serves as n, so each GLOBAL column gets a value that no other column
        // gets.
        for (std::size_t i = 0; i < globalColumns().size(); ++i)
            setOwnValue(globalColumns()[i], int(i), &t.global);
        DetailRow line;
        for (std::size_t i = 0; i < detailColumns().size(); ++i)
            setOwnValue(detailColumns()[i], int(i), &line);
        // A single DETAIL row is enough to exercise every DETAIL column.
        t.detail = {line};
        QVERIFY(writeResultDatabase(path, t));
        const std::optional<ResultTables> read = readResultDatabase(path);
        QVERIFY(read);
        // Confirms exactly one row came back before front() is used.
        QCOMPARE(read->detail.size(), std::size_t(1));
        RawDb raw(path);
        QCOMPARE(columnsRoundTrip(globalColumns(), t.global, read->global, raw.columns(QStringLiteral("GLOBAL"))),
                 QString());
        QCOMPARE(columnsRoundTrip(detailColumns(), line, read->detail.front(), raw.columns(QStringLiteral("DETAIL"))),
                 QString());
    }

    void secondRunReplacesTheFirst()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kResultDatabaseFileName);
        const ResultTables first =
            statement(QStringLiteral("Premier"),
                      {detailRow(day(2023, 1, 1), Date{}, QStringLiteral("Montant Initial"), 0, 500.0, 0.0, 0, 0, 1),
                       detailRow(day(2023, 1, 1), day(2023, 12, 31), QString::fromUtf8("Intérêts"), 365, 500.0, 4.47,
                                 22.35, 22.35, 5),
                       detailRow(day(2024, 1, 1), Date{}, QStringLiteral("Capitalisation"), 0, 22.35, 0.0, 0, 0, 3)});
        const ResultTables second =
            statement(QStringLiteral("Second"),
                      {detailRow(day(2024, 6, 1), Date{}, QStringLiteral("Montant Initial"), 0, 800.0, 0.0, 0, 0, 1)});
        // The first result has three DETAIL rows, more than the second, so leftover rows would
        // change the counts.
        QVERIFY(writeResultDatabase(path, first));
        // Rows left by some other writer: clearing must not stop at the first one.
        {
            RawDb raw(path);
            // Two extra GLOBAL rows hold only Nom.
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO GLOBAL (Nom) VALUES ('reste 1'), ('reste 2')")));
        }

        // The second write must replace everything in both tables.
        QVERIFY(writeResultDatabase(path, second));

        const std::optional<ResultTables> back = readResultDatabase(path);
        QVERIFY(back);
        const QString diff = differences(*back, second);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        RawDb raw(path);
        // One GLOBAL and one DETAIL row remain: the first run's rows and both planted rows are
        // gone.
        QCOMPARE(raw.count(QStringLiteral("GLOBAL")), 1);
        QCOMPARE(raw.count(QStringLiteral("DETAIL")), 1);
    }

    void typeInfoAddedToAnOlderDetailTable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kResultDatabaseFileName);
        {
            RawDb raw(path);
            // A GLOBAL table without Ligne and without the rate-term columns.
            QVERIFY(raw.exec(QString::fromUtf8(
                "CREATE TABLE GLOBAL (Nom TEXT, Adresse1 TEXT, Adresse2 TEXT, Ville TEXT, \"Téléphone\" TEXT, "
                "Fax TEXT, Email TEXT, NomDossier TEXT, Montant REAL, Solde REAL, \"CumulIntérêts\" REAL, "
                "DateJugement TEXT, DateApplication TEXT, \"DateDébutCalcul\" TEXT, \"DateEchéance\" TEXT, "
                "Anatocisme TEXT, Affectation TEXT, Monnaie INTEGER)")));
            // A DETAIL table without Ligne and without TypeInfo.
            QVERIFY(raw.exec(QString::fromUtf8(
                "CREATE TABLE DETAIL (\"DateDébut\" TEXT, DateFin TEXT, \"Libellé\" TEXT, Jours INTEGER, "
                "Montant REAL, Taux REAL, \"Intérêts\" REAL, \"CumulIntérêts\" REAL)")));
            // A row already present in the older table, which the write must remove.
            QVERIFY(raw.exec(QString::fromUtf8("INSERT INTO DETAIL (\"Libellé\") VALUES ('ancien')")));
        }
        const ResultTables tables =
            statement(QStringLiteral("Ancienne base"),
                      {detailRow(day(2024, 2, 1), Date{}, QStringLiteral("Versement"), 0, -50.0, 0.0, 0, 0, 4),
                       detailRow(day(2024, 2, 1), Date{}, QStringLiteral("Capitalisation"), 0, 3.5, 0.0, 0, 0, 3)});

        QString error;
        // The write must succeed on the older layout.
        QVERIFY2(writeResultDatabase(path, tables, &error), qPrintable(error));
        // The column is there now; the next write must not stumble on adding it again.
        QVERIFY2(writeResultDatabase(path, tables, &error), qPrintable(error));

        const std::optional<ResultTables> back = readResultDatabase(path, &error);
        QVERIFY2(back, qPrintable(error));
        // Kinds 4 and 3 survive the round trip, which proves that TypeInfo now exists. The row
        // count of 2 shows the older row was removed.
        const QString diff = differences(*back, tables);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A result left by a version without the columns of what the statement was computed
    // with: read as it is (the file opens read-only), those read empty; the next write adds
    // them.
    void olderGlobalTableReadThenWidened()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kResultDatabaseFileName);
        {
            RawDb raw(path);
            // Both tables have Ligne and DETAIL has TypeInfo; only GLOBAL lacks the columns
            // describing how the statement was computed.
            QVERIFY(raw.exec(QString::fromUtf8(
                "CREATE TABLE GLOBAL (Ligne INTEGER PRIMARY KEY, Nom TEXT, Adresse1 TEXT, Adresse2 TEXT, Ville TEXT, "
                "\"Téléphone\" TEXT, Fax TEXT, Email TEXT, NomDossier TEXT, Montant REAL, Solde REAL, "
                "\"CumulIntérêts\" REAL, DateJugement TEXT, DateApplication TEXT, \"DateDébutCalcul\" TEXT, "
                "\"DateEchéance\" TEXT, Anatocisme TEXT, Affectation TEXT, Monnaie INTEGER)")));
            QVERIFY(raw.exec(QString::fromUtf8(
                "CREATE TABLE DETAIL (Ligne INTEGER PRIMARY KEY, \"DateDébut\" TEXT, DateFin TEXT, \"Libellé\" TEXT, "
                "Jours INTEGER, Montant REAL, Taux REAL, \"Intérêts\" REAL, \"CumulIntérêts\" REAL, TypeInfo INTEGER)")));
            QVERIFY(raw.exec(QString::fromUtf8(
                "INSERT INTO GLOBAL (NomDossier, Montant, Solde, \"CumulIntérêts\", Anatocisme, Monnaie) "
                "VALUES ('Ancien', 1000, 1012.5, 12.5, 'Non', 0)")));
            QVERIFY(raw.exec(QString::fromUtf8(
                "INSERT INTO DETAIL (\"DateDébut\", \"Libellé\", Montant, TypeInfo) "
                "VALUES ('2024-01-15', 'Montant Initial', 1000, 1)")));
        }
        QString error;
        // Reading comes before any write, so the missing columns must come back as empty texts and
        // a zero Decimal, not as a failure.
        const std::optional<ResultTables> old = readResultDatabase(path, &error);
        QVERIFY2(old, qPrintable(error));
        QCOMPARE(old->global.nomDossier, QStringLiteral("Ancien"));
        QCOMPARE(old->global.solde, moratix::test::dec(1012.5));
        QCOMPARE(old->global.tableTaux, QString());
        QCOMPARE(old->global.notesTaux, QString());
        QCOMPARE(old->global.tauxVerifies, QString());
        QVERIFY(old->global.tauxMultiplie.isZero());
        QCOMPARE(old->detail.size(), std::size_t(1));
        QCOMPARE(old->detail[0].typeInfo, 1);

        ResultTables next = statement(QStringLiteral("Nouveau"), {});
        next.global.tableTaux = QStringLiteral("Taux de l'intérêt légal belge");
        next.global.notesTaux = QStringLiteral("Dernier taux connu de la table : 4,50 %, taux supposé inchangé depuis le 01/01/2026.");
        next.global.tauxVerifies = QString::fromUtf8("Taux fournis avec Moratix 0.1.0 (Belgique : taux 2026)");
        next.global.dateDernierTaux = QStringLiteral("01/01/2026");
        // The first write adds the missing columns; the second must find them already there and
        // succeed.
        QVERIFY2(writeResultDatabase(path, next, &error), qPrintable(error));
        QVERIFY2(writeResultDatabase(path, next, &error), qPrintable(error));
        const std::optional<ResultTables> back = readResultDatabase(path, &error);
        QVERIFY2(back, qPrintable(error));
        const QString diff = differences(*back, next);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void unusableFilesFailCleanly_data()
    {
        // A non-empty garbage is written verbatim. Otherwise fixture is SQL run on a new file to
        // create a table of the wrong shape. Why is the reason shared by all three operations.
        QTest::addColumn<QByteArray>("garbage");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("why");

        QTest::newRow("not an SQLite file")
            << kGarbage << QString() << QString::fromUtf8("le fichier n'est pas une base de données lisible.");
        // Only a GLOBAL table of other columns exists; DETAIL is absent.
        QTest::newRow("GLOBAL of other columns")
            << QByteArray() << QStringLiteral("CREATE TABLE GLOBAL (Client TEXT, Solde REAL)")
            << QString::fromUtf8("la table GLOBAL n'a pas les colonnes d'une base de résultats.");
        // Only a DETAIL table of other columns exists; GLOBAL is absent.
        QTest::newRow("DETAIL of other columns")
            << QByteArray() << QStringLiteral("CREATE TABLE DETAIL (Ligne INTEGER, Texte TEXT)")
            << QString::fromUtf8("la table DETAIL n'a pas les colonnes d'une base de résultats.");
    }

    void unusableFilesFailCleanly()
    {
        QFETCH(QByteArray, garbage);
        QFETCH(QString, fixture);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath(kResultDatabaseFileName);
        // An empty fixture selects the raw-bytes case.
        if (fixture.isEmpty()) {
            QVERIFY(writeBytes(path, garbage));
        } else {
            RawDb raw(path);
            QVERIFY(raw.exec(fixture));
        }
        // Snapshot taken after RawDb has closed, so it is the state all three calls must leave in
        // place.
        const QByteArray before = bytesOf(path);

        QString error;
        // Write, read and clear each report their own prefix followed by the same reason.
        QVERIFY(!writeResultDatabase(path, statement(QStringLiteral("X"), {}), &error));
        QCOMPARE(error, kWritePrefix + why);
        QVERIFY(!readResultDatabase(path, &error));
        QCOMPARE(error, QString::fromUtf8("Impossible de lire le résultat dans la base : ") + why);
        QVERIFY(!clearResultDatabase(path, &error));
        QCOMPARE(error, QString::fromUtf8("Impossible de vider la base des résultats : ") + why);

        // None of the three calls changed the file.
        QCOMPARE(bytesOf(path), before);
        // No side file was left beside it.
        QCOMPARE(filesIn(dir.path()), QStringList{kResultDatabaseFileName});
    }

    void failureInTheMiddleKeepsThePreviousResult()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kResultDatabaseFileName);
        const ResultTables previous =
            statement(QStringLiteral("Précédent"),
                      {detailRow(day(2024, 1, 2), Date{}, QStringLiteral("Montant Initial"), 0, 700.0, 0.0, 0, 0, 1),
                       detailRow(day(2024, 1, 2), day(2024, 1, 31), QString::fromUtf8("Intérêts"), 30, 700.0, 8.01,
                                 4.61, 4.61, 5)});
        // The previous result that the failed write must leave intact.
        QVERIFY(writeResultDatabase(path, previous));
        {
            RawDb raw(path);
            // The trigger aborts the insert of the row labelled Refusé. It is the second of three
            // DETAIL rows, so the write fails after part of the new result could have been stored.
            QVERIFY(raw.exec(QString::fromUtf8("CREATE TRIGGER refus BEFORE INSERT ON DETAIL "
                                               "WHEN NEW.\"Libellé\" = 'Refusé' "
                                               "BEGIN SELECT RAISE(ABORT, 'ligne refusée'); END")));
        }
        const ResultTables next =
            statement(QStringLiteral("Suivant"),
                      {detailRow(day(2024, 3, 1), Date{}, QStringLiteral("Montant Initial"), 0, 900.0, 0.0, 0, 0, 1),
                       detailRow(day(2024, 3, 5), Date{}, QString::fromUtf8("Refusé"), 0, -10.0, 0.0, 0, 0, 4),
                       detailRow(day(2024, 3, 9), Date{}, QStringLiteral("Versement"), 0, -20.0, 0.0, 0, 0, 4)});

        QString error;
        QVERIFY(!writeResultDatabase(path, next, &error));
        // The trigger's message becomes the reason in the error text.
        QCOMPARE(error, kWritePrefix + QString::fromUtf8("ligne refusée"));

        const std::optional<ResultTables> back = readResultDatabase(path);
        QVERIFY(back);
        // Reading back gives exactly the previous result: neither the clearing nor the partial
        // inserts of the failed write remain.
        const QString diff = differences(*back, previous);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void clearEmptiesBothTables()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kResultDatabaseFileName);
        QVERIFY(writeResultDatabase(
            path, statement(QStringLiteral("À vider"),
                            {detailRow(day(2024, 1, 2), Date{}, QStringLiteral("Montant Initial"), 0, 1.0, 0.0, 0, 0, 1),
                             detailRow(day(2024, 1, 3), Date{}, QStringLiteral("Versement"), 0, -1.0, 0.0, 0, 0, 4)})));

        QString error;
        // Clearing empties both tables but leaves the file in place.
        QVERIFY2(clearResultDatabase(path, &error), qPrintable(error));
        {
            RawDb raw(path);
            QCOMPARE(raw.count(QStringLiteral("GLOBAL")), 0);
            QCOMPARE(raw.count(QStringLiteral("DETAIL")), 0);
        }
        // A file with no GLOBAL row does not read as a result.
        QVERIFY(!readResultDatabase(path));

        // Clearing a file that does not exist succeeds and does not create it.
        const QString missing = dir.filePath(QStringLiteral("Absente.db"));
        QVERIFY(clearResultDatabase(missing, &error));
        QVERIFY(!QFile::exists(missing));
    }

    void upkeepKeepsTheResultAndTidiesUp()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kResultDatabaseFileName);
        const ResultTables tables =
            statement(QString::fromUtf8("Dossier d'entretien"),
                      {detailRow(day(2024, 1, 2), Date{}, QStringLiteral("Montant Initial"), 0, 300.0, 0.0, 0, 0, 1)});
        QVERIFY(writeResultDatabase(path, tables));
        // Left by an upkeep that was interrupted.
        QVERIFY(writeBytes(dir.filePath(kResultDatabaseBackupName), kGarbage));
        QVERIFY(writeBytes(dir.filePath(kResultDatabaseCompactName), kGarbage));

        ScriptedPrompts prompts;
        // Upkeep takes the folder, not the file path.
        QVERIFY(maintainResultDatabase(dir.path(), prompts));
        // No prompt is scripted here, and verify() must still return an empty string.
        QCOMPARE(prompts.verify(), QString());

        // Both leftovers are gone and the result reads back unchanged.
        QCOMPARE(filesIn(dir.path()), QStringList{kResultDatabaseFileName});
        const std::optional<ResultTables> back = readResultDatabase(path);
        QVERIFY(back);
        const QString diff = differences(*back, tables);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void upkeepCreatesAMissingDatabase()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        // Upkeep is called on an empty folder.
        QVERIFY(maintainResultDatabase(dir.path(), prompts));
        QCOMPARE(prompts.verify(), QString());

        QCOMPARE(filesIn(dir.path()), QStringList{kResultDatabaseFileName});
        RawDb raw(dir.filePath(kResultDatabaseFileName));
        // Sorted table names joined with commas must be exactly "DETAIL,GLOBAL": both tables were
        // created and nothing else.
        QCOMPARE(raw.row(QStringLiteral("SELECT group_concat(name, ',') FROM "
                                        "(SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name)")),
                 QVariantList{QStringLiteral("DETAIL,GLOBAL")});
        // The new GLOBAL table holds no row.
        QCOMPARE(raw.count(QStringLiteral("GLOBAL")), 0);
    }

    void upkeepSetsABrokenFileAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kResultDatabaseFileName);
        QVERIFY(writeBytes(path, kGarbage));
        // A file under the set-aside name exists before upkeep runs.
        QVERIFY(writeBytes(path + QStringLiteral(".corrompu"), "older broken file"));

        ScriptedPrompts prompts;
        QVERIFY(maintainResultDatabase(dir.path(), prompts));
        QCOMPARE(prompts.verify(), QString());

        // The folder ends with a new database and one set-aside file.
        QCOMPARE(filesIn(dir.path()), (QStringList{kResultDatabaseFileName, QStringLiteral("Base.db.corrompu")}));
        // The set-aside file now holds the broken database's bytes, so the older file under that
        // name was replaced.
        QCOMPARE(bytesOf(path + QStringLiteral(".corrompu")), kGarbage);
        const ResultTables tables = statement(QStringLiteral("Après"), {});
        QString error;
        // The new database accepts a write and reads it back.
        QVERIFY2(writeResultDatabase(path, tables, &error), qPrintable(error));
        QVERIFY(readResultDatabase(path));
    }

    void upkeepInAReadOnlyFolderEndsTheProgram()
    {
#ifndef Q_OS_UNIX
        QSKIP("folder permissions are tested on Unix only");
#else
        // Writing comes before lock(), so a valid database exists in the folder before it is
        // locked.
        test::ReadOnlyFolder readOnly;
        const QString folder = readOnly.path();
        const QString path = readOnly.filePath(kResultDatabaseFileName);
        QVERIFY(writeResultDatabase(path, statement(QStringLiteral("Lecture seule"), {})));
        const QByteArray before = bytesOf(path);
        QVERIFY(readOnly.lock());

        ScriptedPrompts prompts;
        // Exactly one critical message with kDatabaseIncident is scripted.
        prompts.expectMessage(kDatabaseIncident, PromptIcon::Critical);
        // The upkeep runs inside asNobody, which passes back its bool.
        const bool kept = readOnly.asNobody([&] { return maintainResultDatabase(folder, prompts); });

        // Upkeep reports failure.
        QVERIFY(!kept);
        QCOMPARE(prompts.verify(), QString());
        QCOMPARE(prompts.titles(), QStringList{kTitle});
        // The database's bytes are unchanged and no side file was created.
        QCOMPARE(bytesOf(path), before);
        QCOMPARE(filesIn(folder), QStringList{kResultDatabaseFileName});
#endif
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestResultDatabase)
#include "test_resultdatabase.moc"

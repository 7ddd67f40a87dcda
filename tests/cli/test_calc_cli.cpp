/*
 * Drives the command-line calculator as a child process and checks its exit status, what it prints
 * and the files it leaves behind. init() gives each test function, and each row of a data-driven
 * one, a fresh temporary home with an empty "data" folder. settledCase and caseOnTable build the
 * lines of a case file, writeCase puts them in that home, and calc runs the binary there and
 * gathers the result into a Run. calc points HOME and XDG_CONFIG_HOME at the home and sets
 * MORATIX_DATA_DIR only on request. Each slot ending in _data supplies rows to the slot of the
 * same name, which fetches them and checks one run per row.
 */
#include "core/common/programversion.h"
#include "core/common/settingsstore.h"
#include "core/common/textfile.h"
#include "support/filebytes.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using moratix::test::bytesOf;

namespace {

// Result of one run. status holds the child's exit code once calc has filled it. out keeps
// standard output as raw bytes, so JSON and CSV can be matched byte for byte. err keeps standard
// error decoded as UTF-8, for the message checks.
struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

// A case of September 2020 on the individuals' table (3,11 %): 2 000 for the 29 days before
// the payment give 4,94 of interest, and 2 004,94 paid on the last day leaves nothing owed.
QStringList settledCase(const QString &amount = QStringLiteral("2 000,00"),
                        const QString &end = QStringLiteral("30/09/2020"))
{
    // Field 1 is the case name (it comes back as NomDossier), field 2 the amount, and fields 5 and
    // 6 the start and end dates. Field 10 is the rate choice 2, which rateNotesAndTable pairs with
    // the individuals' table. The last field is the one payment line, "date;amount;label". Worked:
    // 2 000 × 3,11 % × 29 / 365 = 4,942, written 4,94. Tests drop that 18th line with mid(0, 17)
    // or removeLast() to get a case that is never paid.
    return {"*", "Règlement Dupré", amount, "", "", "01/09/2020", end, "", " 0 ", " 1 ", " 2 ",
            " 0 ", "", "", "", "", " 0 ", "30/09/2020;-2004,94;Solde"};
}

// A case on the table of `rateChoice` (France), with a majoration and the "Ajouter" and
// "Multiplier par" fields as given.
QStringList caseOnTable(int rateChoice, const QString &start, const QString &end, const QString &majoration = QString(),
                        const QString &majorationDate = QString(), const QString &plus = QString(),
                        const QString &times = QString())
{
    // Seventeen lines with no payment line, on an amount of 10 000. Field 7 is the majoration, 10
    // the rate choice, 11 is left at 0 (ratesFreshnessInEveryFormat overwrites it), 12 "Ajouter",
    // 13 "Multiplier par" and 14 the majoration date. Empty arguments leave their fields blank.
    return {"*", "Taux", "10 000,00", "", "", start, end, majoration.isEmpty() ? QString() : majoration, " 0 ",
            " 0 ", QStringLiteral(" %1 ").arg(rateChoice), " 0 ", plus, times, majorationDate, "", " 0 "};
}

} // namespace

// Qt Test runs each private slot as a test function, in the order declared. A slot with a _data
// partner runs once per row of that partner, and init() runs before every such run.
class TestCalcCli : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and before each data row, so no file written by one run is
    // seen by the next.
    void init();
    void jsonStatement();
    void textStatement();
    void textRunningInterest_data();
    void textRunningInterest();
    void figuresReadAsShown();
    void tableReadAsWritten_data();
    void tableReadAsWritten();
    void jsonFiguresExact_data();
    void jsonFiguresExact();
    void rateNotesAndTable_data();
    void rateNotesAndTable();
    void textAndCsvNameWhatWasUsed();
    void ratesFreshnessInEveryFormat_data();
    void ratesFreshnessInEveryFormat();
    void settingsMissingFromTheStore_data();
    void settingsMissingFromTheStore();
    void tableOutOfOrderIsSorted();
    void exitStatus_data();
    void exitStatus();
    void namedDataFolderMustBeReadable_data();
    void namedDataFolderMustBeReadable();
    void leavesTheDataFolderAlone();
    void writesTheDocuments();
    void refusesWhatIsNotAFile_data();
    void refusesWhatIsNotAFile();
    void neverReplacesAnInput_data();
    void neverReplacesAnInput();
    void documentFailureSaidAlone_data();
    void documentFailureSaidAlone();
    void csvTextNeverAFormula_data();
    void csvTextNeverAFormula();
    void paymentsFileAddedToTheCase_data();
    void paymentsFileAddedToTheCase();
    void paymentsFileRefused_data();
    void paymentsFileRefused();

private:
    // An empty dataDirInEnvironment leaves MORATIX_DATA_DIR unset in the child, whatever the shell
    // running the tests holds.
    Run calc(const QStringList &arguments, const QString &dataDirInEnvironment = QString());
    // Returns the full path, so the result can go straight into the arguments given to calc.
    QString writeCase(const QString &name, const QStringList &lines);

    // Owned here and replaced at every init(). QTemporaryDir removes its folder and contents on
    // destruction by default, so replacing it drops the previous test's files.
    std::unique_ptr<QTemporaryDir> home_;
};

// Each test has a home of its own, with an empty data folder its runs name.
void TestCalcCli::init()
{
    // Reassigning destroys the previous QTemporaryDir first, which deletes the files the previous
    // run left.
    home_ = std::make_unique<QTemporaryDir>();
    // The folder exists but is empty. Runs that name it with --data-dir find no table of their own
    // there unless a test writes one, and so compute on the shipped tables.
    QVERIFY(QDir().mkpath(home_->filePath(QStringLiteral("data"))));
}

Run TestCalcCli::calc(const QStringList &arguments, const QString &dataDirInEnvironment)
{
    QProcess p;
    // Starting from the caller's environment keeps variables such as PATH. HOME and
    // XDG_CONFIG_HOME are then pointed at the temporary home, so the child's user settings
    // (config/Moratix/Moratix.ini, which settingsMissingFromTheStore writes and
    // leavesTheDataFolderAlone checks) live there and never in the real account.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home_->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_->filePath(QStringLiteral("config")));
    // Removed first so a value in the outer environment never reaches the child; only
    // namedDataFolderMustBeReadable sets it again, through the second argument.
    env.remove(QStringLiteral("MORATIX_DATA_DIR"));
    if (!dataDirInEnvironment.isEmpty())
        env.insert(QStringLiteral("MORATIX_DATA_DIR"), dataDirInEnvironment);
    p.setProcessEnvironment(env);
    // MORATIX_CALC_BINARY is a macro giving the path of the binary under test.
    p.start(QStringLiteral(MORATIX_CALC_BINARY), arguments);
    // Waits at most 30 000 ms, that is 30 seconds, for the child to end before its status and both
    // output streams are read.
    p.waitForFinished(30000);
    return Run{p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

QString TestCalcCli::writeCase(const QString &name, const QStringList &lines)
{
    // The case goes at the top of the home, beside the data folder and not inside it, so
    // data-folder checks never see it.
    const QString path = home_->filePath(name);
    // Written with the program's own writeTextLines, the same call the tests use to lay down rate
    // tables.
    moratix::writeTextLines(path, lines);
    return path;
}

void TestCalcCli::jsonStatement()
{
    // Default case, printed as JSON. The named data folder is empty, so the rates come from the
    // shipped individuals' table.
    const QString file = writeCase(QStringLiteral("settled.dos"), settledCase());
    const Run r = calc({"--data-dir", home_->filePath("data"), "--format", "json", file});
    QCOMPARE(r.status, 0);
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    // An empty settings store reads as the window's first run, which turns the letterhead on.
    QCOMPARE(root.value("template").toString(), QStringLiteral("Moratix"));

    const QJsonObject global = root.value("global").toObject();
    // Sorting both lists makes the check ignore key order, while any key added, dropped or renamed
    // still fails it.
    QStringList keys = global.keys();
    keys.sort();
    QStringList expectedKeys = {"Nom", "Adresse1", "Adresse2", "Ville", "Téléphone", "Fax", "Email",
                                "NomDossier", "Montant", "Solde", "CumulIntérêts", "DateJugement",
                                "DateApplication", "DateDébutCalcul", "DateEchéance", "Anatocisme",
                                "Affectation", "Monnaie"};
    expectedKeys.sort();
    QCOMPARE(keys, expectedKeys);
    QCOMPARE(global.value("NomDossier").toString(), QStringLiteral("Règlement Dupré"));
    QCOMPARE(global.value("Solde").toDouble(), 0.0);
    // The payment of 2 004,94 is the amount plus this interest, so Solde above comes out at
    // exactly 0.
    QCOMPARE(global.value("CumulIntérêts").toDouble(), 4.94);
    QCOMPARE(global.value("DateJugement").toString(), QString());
    QCOMPARE(global.value("Affectation").toString(), QStringLiteral("Oui"));

    const QJsonArray detail = root.value("detail").toArray();
    // Three lines: the first (not checked here), the interest stretch, then the payment.
    QCOMPARE(detail.size(), 3);
    const QJsonObject interest = detail.at(1).toObject();
    QCOMPARE(interest.value("Libellé").toString(), QStringLiteral("Intérêts"));
    // The stretch stops the day before the payment: 01/09 to 29/09 is 29 days, and the payment on
    // 30/09 then clears the balance.
    QCOMPARE(interest.value("DateFin").toString(), QStringLiteral("29/09/2020"));
    QCOMPARE(interest.value("Jours").toInt(), 29);
    QCOMPARE(interest.value("Taux").toDouble(), 3.11);
    QCOMPARE(interest.value("Intérêts").toDouble(), 4.94);
    // TypeInfo is compared as the number written; any change to that numbering fails here.
    QCOMPARE(interest.value("TypeInfo").toInt(), 5);
    const QJsonObject paid = detail.at(2).toObject();
    QCOMPARE(paid.value("Libellé").toString(), QStringLiteral("Solde"));
    // The payment line has no end date and 0 days: it covers no stretch of time.
    QCOMPARE(paid.value("DateFin").toString(), QString());
    QCOMPARE(paid.value("Jours").toInt(), 0);
    QCOMPARE(paid.value("Montant").toDouble(), -2004.94);
}

// A table that gives no period, or has a line that gives none, is refused with status 3,
// naming the line; one saved as UTF-16 or with CR alone is read as the same table.
void TestCalcCli::tableReadAsWritten_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");

    // The reference table in two CRLF lines. The other good rows re-encode these same bytes, so
    // each must give the same 4,94.
    const QByteArray sound("01/01/2020;3,15\r\n01/07/2020;3,11\r\n");
    // The bytes FF FE are the little-endian UTF-16 byte order mark. Following each ASCII byte with
    // a zero byte turns the table into UTF-16LE text.
    QByteArray utf16("\xFF\xFE");
    for (const char c : sound)
        utf16.append(c).append('\0');
    QTest::newRow("the table as the program writes it") << sound << 0 << "";
    QTest::newRow("saved as UTF-16 with its mark") << utf16 << 0 << "";
    // replace acts on the copy made by QByteArray(sound), so sound keeps its CRLF endings for the
    // rows after it.
    QTest::newRow("CR alone between lines") << QByteArray(sound).replace("\r\n", "\r") << 0 << "";
    // Empty and blank-only tables share the "no date;rate line" reason; the blank row checks only
    // its start.
    QTest::newRow("empty") << QByteArray() << 3 << "elle ne contient aucune ligne « date;taux »";
    QTest::newRow("blank lines only") << QByteArray("\r\n  \r\n") << 3 << "elle ne contient aucune ligne";
    QTest::newRow("UTF-16 without its mark") << utf16.mid(2) << 3 << "ligne 1 : ";
    QTest::newRow("a rate that is no number") << QByteArray("01/01/2020;3,15\r\n01/07/2020;abc\r\n") << 3
                                              << "ligne 2 : taux illisible « abc »";
    // 1e300 parses as a number but lies outside the accepted range, so it gets its own reason,
    // distinct from "illisible".
    QTest::newRow("a rate out of range") << QByteArray("01/01/2020;1e300\r\n") << 3
                                         << "ligne 1 : taux hors limites « 1e300 »";
    // 31/02/2020 is refused although 2020 is a leap year, since February then has only 29 days.
    QTest::newRow("a day that does not exist") << QByteArray("01/01/2020;3,15\r\n31/02/2020;4\r\n") << 3
                                               << "ligne 2 : date illisible « 31/02/2020 »";
    // A second rate on a date already given is refused. The message names the later line first and
    // the earlier one at its end.
    QTest::newRow("two rates on one day") << QByteArray("01/07/2020;3,15\r\n01/07/2020;3,11\r\n") << 3
                                          << "ligne 2 : le 01/07/2020 a déjà un autre taux, ligne 1";
}

void TestCalcCli::tableReadAsWritten()
{
    QFETCH(QByteArray, table);
    QFETCH(int, status);
    QFETCH(QString, said);
    // The table is written beside the case, outside the data folder, and handed over with --table.
    const QString tableFile = home_->filePath(QStringLiteral("Taux2Legal.txt"));
    QFile f(tableFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Checking the byte count makes sure the whole table was written; close() then flushes it
    // before the child reads the file.
    QCOMPARE(f.write(table), table.size());
    f.close();
    const QString file = writeCase(QStringLiteral("settled.dos"), settledCase());
    const Run r = calc({"--data-dir", home_->filePath("data"), "--table", tableFile, "--format", "json", file});
    QCOMPARE(r.status, status);
    // A refused table gives nothing on standard output. Standard error carries the fixed prefix,
    // then the row's reason and the table's path in the platform's separators. VERIFY2 prints
    // standard error if the check fails.
    if (status != 0) {
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(QStringLiteral("ne peut pas servir au calcul : ") + said), qPrintable(r.err));
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(tableFile)), qPrintable(r.err));
        return;
    }
    // 2 000 at 3,11 % for the 29 days before the payment.
    QCOMPARE(QJsonDocument::fromJson(r.out).object().value("global").toObject().value("CumulIntérêts").toDouble(),
             4.94);
}

// Every figure written is the decimal of the statement: 2,11 % and 5 points of majoration
// on 552 514,00 for a year are 39 283,7454, so 39 283,75 at 7,11 % (not 7.110000133514404).
void TestCalcCli::figuresReadAsShown()
{
    // One rate from 01/01/2023, so the whole year runs at 2,11 % plus the 5 points.
    const QString table = writeCase(QStringLiteral("Taux2Legal.txt"), {"01/01/2023;2,11"});
    // Field 7 holds the majoration of 5,00 and field 14 its date, 01/01/2023, the start date, so
    // it covers the whole year.
    const QString file = writeCase(QStringLiteral("large.dos"),
                                   {"*", "Grand compte", "552 514,00", "", "", "01/01/2023", "31/12/2023", "5,00",
                                    " 0 ", " 0 ", " 1 ", " 0 ", "", "", "01/01/2023", "", " 0 "});
    // Shared arguments, so the three formats below compute the same case on the same table.
    const QStringList common{"--data-dir", home_->filePath("data"), "--table", table};

    const Run json = calc(common + QStringList{"--format", "json", file});
    QCOMPARE(json.status, 0);
    // The trailing comma pins the exact digits: 7.11 followed by more digits, such as
    // 7.110000133514404, would not match.
    QVERIFY2(json.out.contains("\"Taux\": 7.11,"), json.out.constData());
    QVERIFY2(json.out.contains("\"Intérêts\": 39283.75,"), json.out.constData());
    // 552 514,00 + 39 283,75 = 591 797,75.
    QVERIFY2(json.out.contains("\"Solde\": 591797.75"), json.out.constData());

    const Run csv = calc(common + QStringList{"--format", "csv", file});
    QCOMPARE(csv.status, 0);
    // In CSV the decimals take a comma and the amount has no thousands separator; the text format
    // below groups thousands with spaces.
    QVERIFY2(csv.out.contains(";552514;7,11;39283,75;39283,75;5"), csv.out.constData());

    const Run text = calc(common + QStringList{"--format", "text", file});
    QVERIFY2(text.out.contains("Solde : 591 797,75"), text.out.constData());
}

void TestCalcCli::jsonFiguresExact_data()
{
    QTest::addColumn<QStringList>("caseLines");
    QTest::addColumn<QStringList>("arguments"); // before the case file; CASE: the case file once more
    QTest::addColumn<QStringList>("written");   // as they stand in the JSON text
    // 16 digits and cents, never paid: beyond what a double holds, which wrote the balance
    // as 10025561643835616.
    const QStringList large = settledCase(QStringLiteral("9 999 999 999 999 999")).mid(0, 17);
    QTest::newRow("large figures in the statement")
        << large << QStringList{"--format", "json"}
        << QStringList{R"("Montant": 9999999999999999,)", R"("CumulIntérêts": 25561643835616.44,)",
                       R"("Solde": 10025561643835615.44,)"};
    // --summary json writes the same three figures under the English keys principal, totalInterest
    // and balance.
    QTest::newRow("large figures in a summary")
        << large << QStringList{"--summary", "json"}
        << QStringList{R"("principal": 9999999999999999,)", R"("totalInterest": 25561643835616.44,)",
                       R"("balance": 10025561643835615.44,)"};
    // "CASE" puts the same file in the argument list twice, so the figures are checked when one
    // run prints two statements.
    QTest::newRow("large figures in statements one after another")
        << large << QStringList{"--format", "json", "CASE"}
        << QStringList{R"("CumulIntérêts": 25561643835616.44,)", R"("Solde": 10025561643835615.44,)"};
    // Ordinary figures keep their shortest form: whole amounts without decimals (2000, 0) and two
    // decimals otherwise.
    QTest::newRow("ordinary figures as they always were")
        << settledCase() << QStringList{"--format", "json"}
        << QStringList{R"("Montant": 2000,)", R"("Montant": -2004.94,)", R"("CumulIntérêts": 4.94,)",
                       R"("Taux": 3.11,)", R"("Solde": 0,)"};
}

void TestCalcCli::jsonFiguresExact()
{
    QFETCH(QStringList, caseLines);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, written);
    const QString file = writeCase(QStringLiteral("case.dos"), caseLines);
    QStringList args{"--data-dir", home_->filePath("data")};
    // Each "CASE" becomes the case path, and the path is appended once more at the end, so the
    // "CASE" row runs the file twice and the others once.
    for (const QString &a : arguments)
        args << (a == QLatin1String("CASE") ? file : a);
    const Run r = calc(args << file);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // Even with two statements, the whole standard output must parse as one JSON document.
    QVERIFY(!QJsonDocument::fromJson(r.out).isNull());
    for (const QString &figure : written)
        QVERIFY2(QString::fromUtf8(r.out).contains(figure), qPrintable(figure + QLatin1Char('\n') + r.out));
}

void TestCalcCli::textStatement()
{
    // An amount above a million must come back grouped with spaces and with a decimal comma.
    const QString file = writeCase(QStringLiteral("big.dos"), settledCase(QStringLiteral("1 234 567,89")));
    // No --format argument, so this checks the statement printed by default.
    const Run r = calc({"--data-dir", home_->filePath("data"), file});
    QCOMPARE(r.status, 0);
    const QString text = QString::fromUtf8(r.out);
    QVERIFY2(text.contains(QStringLiteral("Montant initial : 1 234 567,89")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Solde : ")), qPrintable(text));
    // The payment appears signed and grouped, as typed in the case.
    QVERIFY2(text.contains(QStringLiteral("-2 004,94")), qPrintable(text));
}

void TestCalcCli::textRunningInterest_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("cumul"); // the "Cumul" column of the row's line
    // The initial-amount line has no cumul of its own, so its Cumul column is blank.
    QTest::newRow("initial amount: none of its own") << "Montant Initial" << "";
    QTest::newRow("supplement: carried on") << "Frais de relance" << "2,39";
    QTest::newRow("last stretch: runs on from it") << "Intérêts" << "5,25";
}

// 2 000 at 3,11 % for 14 days give 2,39, which the supplement carries on; 2 100 for 16
// days add 2,86.
void TestCalcCli::textRunningInterest()
{
    QFETCH(QString, label);
    QFETCH(QString, cumul);
    QStringList lines = settledCase();
    // The payment line becomes a supplement of +100,00 on 15/09 that splits the month at that
    // date. The last interest line's cumul is then 2,39 + 2,86 = 5,25.
    lines.last() = QStringLiteral("15/09/2020;100,00;Frais de relance");
    const Run r = calc({"--data-dir", home_->filePath("data"), writeCase(QStringLiteral("frais.dos"), lines)});
    QCOMPARE(r.status, 0);
    // Début, Fin, Libellé, Jours, Montant, Taux and Intérêts take 98 characters before it.
    QString found;
    // Columns are fixed width: the label fills characters 22 to 49 and the cumul starts at
    // character 98. If several lines carry the label, the last one wins.
    for (const QString &line : QString::fromUtf8(r.out).split(QLatin1Char('\n')))
        if (line.mid(22, 28).trimmed() == label)
            found = line.mid(98).trimmed();
    QCOMPARE(found, cumul);
}

void TestCalcCli::rateNotesAndTable_data()
{
    QTest::addColumn<QStringList>("caseLines");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("table"); // "key=value" of the "table" object, values as JSON text

    // Rate choice 2 in field 10 is paired here with the individuals' table, 1 with the
    // professionals', 3 with the ECB and 4 with the Banque de France. The run's --today of
    // 13/12/2026 decides what lies beyond a table.
    QTest::newRow("half-year past the individuals' table")
        << caseOnTable(2, "01/03/2026", "31/12/2026") << QStringList{}
        << QStringList{"Le taux du 2e semestre 2026 ne figure pas dans la table : le dernier taux connu (6,67 %) est "
                       "appliqué à partir du 01/07/2026."}
        << QStringList{"TableTaux=\"Taux de l'intérêt légal (particuliers)\"", "TauxAjouté=0", "DateMajoration=\"\""};
    QTest::newRow("within the professionals' table: nothing to say")
        << caseOnTable(1, "01/03/2025", "30/06/2026") << QStringList{} << QStringList{}
        << QStringList{"TableTaux=\"Taux de l'intérêt légal (professionnels)\""};
    // With --semester yes, the first half of 2027 lies beyond the ECB table, so its last known
    // rate is applied from 01/01/2027 and a note says so.
    QTest::newRow("ECB semester rates past today")
        << caseOnTable(3, "01/03/2026", "31/03/2027") << QStringList{"--semester", "yes"}
        << QStringList{"Le taux du 1er semestre 2027 ne figure pas dans la table : le dernier taux connu (2,40 %) est "
                       "appliqué à partir du 01/01/2027."}
        << QStringList{"TableTaux=\"Taux de refinancement de la BCE\""};
    // With --semester no, a case ending in 2020 stays within the table's rows, so nothing is
    // noted.
    QTest::newRow("ECB decisions ending before the newest row: nothing to say")
        << caseOnTable(3, "01/03/2020", "31/12/2020") << QStringList{"--semester", "no"} << QStringList{}
        << QStringList{"TableTaux=\"Taux de refinancement de la BCE\""};
    // With --semester no, a case ending after the newest row (17/06/2026) keeps that row's rate,
    // and a note gives it with its date.
    QTest::newRow("ECB decisions past the newest row: its rate assumed unchanged")
        << caseOnTable(3, "01/03/2026", "31/12/2026") << QStringList{"--semester", "no"}
        << QStringList{"Dernier taux connu de la table : 2,40 %, taux supposé inchangé depuis le 17/06/2026."}
        << QStringList{"TableTaux=\"Taux de refinancement de la BCE\""};
    // The majoration belongs to the legal rate: hidden under the Banque de France table, it
    // is left out there.
    QTest::newRow("Banque de France with Ajouter and Multiplier par, its majoration left out")
        << caseOnTable(4, "01/01/2025", "31/12/2025", "5,00", "01/06/2025", "1,5", "2") << QStringList{}
        << QStringList{}
        << QStringList{"TableTaux=\"Taux du prêt marginal de la Banque de France\"", "TauxAjouté=1.5",
                       "TauxMultiplié=2", "MajorationPoints=0", "DateMajoration=\"\"",
                       "DateFoisUnEtDemi=\"\"", "Capitalisation=\"\""};
    // Under the professionals' table the same majoration is kept, 5 points from 01/06/2025, unlike
    // the Banque de France row above.
    QTest::newRow("professionals' table with a majoration")
        << caseOnTable(1, "01/01/2025", "31/12/2025", "5,00", "01/06/2025") << QStringList{} << QStringList{}
        << QStringList{"TableTaux=\"Taux de l'intérêt légal (professionnels)\"", "MajorationPoints=5",
                       "DateMajoration=\"01/06/2025\""};
}

// The notes go to the "warnings" of the JSON statement and, one a line, to standard error;
// the statement is complete all the same.
void TestCalcCli::rateNotesAndTable()
{
    QFETCH(QStringList, caseLines);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, table);

    const QString file = writeCase(QStringLiteral("notes.dos"), caseLines);
    // Fixing --today keeps the notes about half-years beyond a table the same whatever day the
    // tests run.
    const Run r = calc(QStringList{"--data-dir", home_->filePath("data"), "--today", "13/12/2026", "--format", "json"}
                       << arguments << file);
    QCOMPARE(r.status, 0);
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    QStringList gotWarnings;
    // Warnings are read in order, and QCOMPARE on the lists checks their count, order and text
    // together.
    for (const QJsonValue &w : root.value("warnings").toArray())
        gotWarnings << w.toString();
    QCOMPARE(gotWarnings, warnings);
    QString expectedErr;
    for (const QString &w : warnings)
        expectedErr += QStringLiteral("Attention : ") + w + QLatin1Char('\n');
    // Standard error must equal one "Attention : " line per note, in the same order, and nothing
    // else; with no note it must be empty.
    QCOMPARE(r.err, expectedErr);

    const QJsonObject got = root.value("table").toObject();
    for (const QString &entry : table) {
        const QString key = entry.section(QLatin1Char('='), 0, 0);
        QVERIFY2(got.contains(key), qPrintable(key));
        // Wrapping the value in a one-element array and cutting the brackets from its compact JSON
        // gives the value's own JSON text. Strings keep their quotes ("\"\"") and numbers their
        // shortest form (1.5, 0), so the string "0" and the number 0 differ.
        const QByteArray value =
            QJsonDocument(QJsonArray{got.value(key)}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        QCOMPARE(QString::fromUtf8(value), entry.section(QLatin1Char('='), 1));
    }
}

void TestCalcCli::textAndCsvNameWhatWasUsed()
{
    const QString file =
        writeCase(QStringLiteral("bdf.dos"), caseOnTable(4, "01/01/2025", "31/12/2026", "5,00", "01/06/2025", "1,5"));
    const QStringList common{"--data-dir", home_->filePath("data"), "--today", "13/12/2026"};
    const Run text = calc(QStringList(common) << file);
    QCOMPARE(text.status, 0);
    const QStringList lines = QString::fromUtf8(text.out).split(QLatin1Char('\n'));
    // Each expected text must be a whole line of the output, not part of one.
    for (const char *expected :
         {"Table des taux : Taux du prêt marginal de la Banque de France", "Ajouté aux taux : +1,50 %",
          "Dernier taux connu de la table : 2,65 %, taux supposé inchangé depuis le 17/06/2026."})
        QVERIFY2(lines.contains(QString::fromUtf8(expected)), expected);

    const Run csv = calc(QStringList(common) << "--format" << "csv" << file);
    QCOMPARE(csv.status, 0);
    // CSV rows end with CRLF, and the first row is the header of the statement's columns.
    const QStringList rows = QString::fromUtf8(csv.out).split(QStringLiteral("\r\n"));
    QVERIFY(rows.first().startsWith(QStringLiteral("DateDébut;")));
    // The footer starts at the first empty row. The list ends with "" because the output itself
    // ends with CRLF.
    const QStringList tail = rows.mid(rows.indexOf(QString()));
    // The rate after the end date is the last known 2,65 % plus the 1,50 points added, which gives
    // 4,15 %.
    QCOMPARE(tail, (QStringList{"", "Table des taux;Taux du prêt marginal de la Banque de France",
                                "Ajouté aux taux;+1,50 %",
                                QStringLiteral("Vérification des taux;Taux fournis avec Moratix ")
                                    + moratix::programVersion()
                                    + " (Banque de France : dernière décision, taux du 17/06/2026)",
                                "Attention;Dernier taux connu de la table : 2,65 %, taux supposé inchangé depuis le "
                                "17/06/2026.",
                                "Intérêts postérieurs;Intérêts postérieurs au 31/12/2026 : 1,14 € par jour "
                                "(taux de 4,15 % sur 10 000,00 €)",
                                ""}));

    // The same figures in the JSON, exact: 10 000 x 4,15 % / 365 = 1,1369… gives 1,14.
    const Run json = calc(QStringList(common) << "--format" << "json" << file);
    QCOMPARE(json.status, 0);
    // Matched as text, so 1.14 is checked exactly and not as some double close to it.
    QVERIFY(json.out.contains("\"amount\": 1.14,"));
    // dailyInterestAfter gives the date the daily figure runs from, the rate and the capital it is
    // computed on; rateChange must be JSON null in this case.
    const QJsonObject after = QJsonDocument::fromJson(json.out).object().value("dailyInterestAfter").toObject();
    QCOMPARE(after.value("date").toString(), QStringLiteral("31/12/2026"));
    QCOMPARE(after.value("rate").toDouble(), 4.15);
    QCOMPARE(after.value("capital").toDouble(), 10000.0);
    QVERIFY(after.value("rateChange").isNull());
}

void TestCalcCli::ratesFreshnessInEveryFormat_data()
{
    QTest::addColumn<QStringList>("dataFiles"); // of the data folder: FranceBdF.txt (the shipped one),
                                                 // TauxVerifies.txt, Taux2Suisse.txt
    QTest::addColumn<int>("countryIndex");       // 0 the Banque de France table, 2 the own table
    QTest::addColumn<bool>("tableNamed");        // --table names the data folder's FranceBdF.txt
    QTest::addColumn<QString>("checkedOn");      // JSON text: null or "dd/mm/yyyy"
    QTest::addColumn<QString>("line");           // "" for none

    // Built from programVersion(), so the expected line follows whatever version the test is built
    // with.
    const QString shipped = QStringLiteral("Taux fournis avec Moratix ") + moratix::programVersion()
        + " (Banque de France : dernière décision, taux du 17/06/2026)";
    const QString checked = "Taux vérifiés le 12/12/2026 (Banque de France : dernière décision, taux du 17/06/2026)";
    // Without TauxVerifies.txt nothing was ever checked: ratesCheckedOn is null and the line names
    // the shipped rates.
    QTest::newRow("never checked: the table shipped")
        << QStringList{} << 0 << false << "null" << shipped;
    QTest::newRow("never checked: the data folder's copy")
        << QStringList{"FranceBdF.txt"} << 0 << false << "null" << shipped;
    // The checked line takes its dates from TauxVerifies.txt: checked 12/12/2026, newest rate
    // 17/06/2026.
    QTest::newRow("checked") << QStringList{"FranceBdF.txt", "TauxVerifies.txt"} << 0 << false << "\"12/12/2026\""
                             << checked;
    // The check record alone counts for nothing when the data folder has no table, since the run
    // then computes on the shipped one.
    QTest::newRow("checked, but the data folder lacks the table: computed on the shipped one")
        << QStringList{"TauxVerifies.txt"} << 0 << false << "null" << shipped;
    // A table named with --table gets no freshness line, and newestRateDate is null too.
    QTest::newRow("a table named on the command line is the user's")
        << QStringList{"FranceBdF.txt", "TauxVerifies.txt"} << 0 << true << "null" << QString();
    // Country index 2 takes the data folder's Taux2Suisse.txt. Although TauxVerifies.txt lists it,
    // no line is written.
    QTest::newRow("own table") << QStringList{"Taux2Suisse.txt", "TauxVerifies.txt"} << 2 << false << "null"
                               << QString();
}

// The text, the CSV and the JSON say it alike, from the data folder moratix-calc only reads.
void TestCalcCli::ratesFreshnessInEveryFormat()
{
    QFETCH(QStringList, dataFiles);
    QFETCH(int, countryIndex);
    QFETCH(bool, tableNamed);
    QFETCH(QString, checkedOn);
    QFETCH(QString, line);

    const QString data = home_->filePath("data");
    // FranceBdF.txt is the shipped Banque de France table, read from the shipped data folder. Each
    // TauxVerifies.txt line gives a file, a check date and a newest-rate date, as the "checked"
    // row's expected line reads them back.
    const QMap<QString, QByteArray> contents{
        {"FranceBdF.txt", bytesOf(QStringLiteral(MORATIX_SHIPPED_DATA "/rates/FranceBdF.txt"))},
        {"TauxVerifies.txt", "FranceBdF.txt;12/12/2026;17/06/2026\r\nTaux2Suisse.txt;12/12/2026;01/01/2020\r\n"},
        {"Taux2Suisse.txt", "01/01/2020;5,5\r\n"}};
    // Only the row's files are written, so an empty list leaves the data folder empty.
    for (const QString &name : dataFiles)
        QVERIFY(moratix::test::writeBytes(data + '/' + name, contents.value(name)));
    QStringList caseLines = caseOnTable(4, "01/01/2025", "31/12/2025");
    // Field 11 takes the row's country index, overwriting the 0 that caseOnTable puts there.
    caseLines[11] = QStringLiteral(" %1 ").arg(countryIndex);
    const QString file = writeCase(QStringLiteral("bdf.dos"), caseLines);
    QStringList common{"--data-dir", data, "--today", "13/12/2026"};
    if (tableNamed)
        common << "--table" << data + "/FranceBdF.txt";

    const Run text = calc(QStringList(common) << file);
    QCOMPARE(text.status, 0);
    const QStringList textLines = QString::fromUtf8(text.out).split('\n');
    // The pattern keeps only freshness lines: exactly the row's line, or none at all.
    QCOMPARE(textLines.filter(QRegularExpression("^Taux (vérifiés|fournis)")),
             line.isEmpty() ? QStringList() : QStringList{line});

    const Run csv = calc(QStringList(common) << "--format" << "csv" << file);
    QCOMPARE(csv.status, 0);
    const QStringList csvLines = QString::fromUtf8(csv.out).split("\r\n");
    QCOMPARE(csvLines.filter("Vérification des taux;"),
             line.isEmpty() ? QStringList() : QStringList{"Vérification des taux;" + line});

    const Run json = calc(QStringList(common) << "--format" << "json" << file);
    QCOMPARE(json.status, 0);
    const QJsonObject root = QJsonDocument::fromJson(json.out).object();
    // Same one-element-array trick as in rateNotesAndTable, so null and a quoted date can be told
    // apart as text.
    const auto jsonText = [&root](const char *key) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{root.value(key)}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
    };
    QCOMPARE(jsonText("ratesCheckedOn"), checkedOn);
    QCOMPARE(jsonText("newestRateDate"), line.isEmpty() ? QString("null") : QString("\"17/06/2026\""));
    QCOMPARE(root.value("ratesFreshness").toString(), line);
    // toString() of a null value is empty too, so this second check is what tells a null from an
    // empty string.
    QCOMPARE(root.value("ratesFreshness").isNull(), line.isEmpty());

    // Read, never written: the data folder holds what the test put there, as it was.
    QStringList names;
    // Lists files, hidden files and subfolders, without . and .., so anything the three runs
    // created shows up in names. Each entry found must still hold the bytes the test wrote.
    for (QDirIterator it(data, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot); it.hasNext();) {
        const QString path = it.next();
        names << it.fileName();
        QCOMPARE(bytesOf(path), contents.value(it.fileName()));
    }
    names.sort();
    QStringList expected = dataFiles;
    expected.sort();
    // Compared sorted: exactly the row's files are there, no more and no fewer.
    QCOMPARE(names, expected);
}

// The shipped example (capitalisation from 20/04/2021, judgment and majoration) with the
// user's store empty, as on a machine where the window never ran, and with stored rules.
void TestCalcCli::settingsMissingFromTheStore_data()
{
    QTest::addColumn<QStringList>("stored"); // NAME=VALUE in the user's store
    QTest::addColumn<QString>("total");   // empty: not checked
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("firstCapitalisation");

    // The window's first run writes Anatocisme=1 and Capitaliser=1: anniversaries of the
    // application date.
    QTest::newRow("empty store: the window's first-run rules")
        << QStringList{} << "3 773,82" << "15 623,82" << "20/04/2022 ";
    QTest::newRow("stored rules kept: every 31/12 from the start")
        << QStringList{"Anatocisme=0", "Capitaliser=0"} << "3 756,98" << "15 606,98" << "31/12/2020 ";
    // From the application date (first run), every 31/12 (stored).
    QTest::newRow("one rule stored, the other from the first run")
        << QStringList{"Capitaliser=0"} << "" << "" << "31/12/2021 ";
}

void TestCalcCli::settingsMissingFromTheStore()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, total);
    QFETCH(QString, balance);
    QFETCH(QString, firstCapitalisation);
    {
        // This is the path the child reads, given calc's XDG_CONFIG_HOME. The inner block ends the
        // store's life before the run starts.
        moratix::SettingsStore user(home_->filePath(QStringLiteral("config/Moratix/Moratix.ini")));
        for (const QString &entry : stored)
            QVERIFY(user.write(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1)));
    }
    // No --data-dir: the run uses its default data folder and the shipped example case.
    const Run r = calc({"--today", "13/12/2026", QStringLiteral(MORATIX_SHIPPED_DATA "/examples/Exemple.dos")});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'));
    // An empty total skips the totals, and only the first capitalisation date is checked.
    if (!total.isEmpty()) {
        QVERIFY2(lines.contains(QStringLiteral("Total des intérêts : ") + total), qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains(QStringLiteral("Solde : ") + balance), qPrintable(lines.join('\n')));
    }
    // The statement's lines, not the case block's rule of capitalisation.
    const QStringList capitalisations =
        lines.filter(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} .*Capitalisation")));
    // The regex keeps lines that start with a date and mention Capitalisation; at least one must
    // exist.
    QVERIFY(!capitalisations.isEmpty());
    // The trailing space in each expected date holds it to the line's first column.
    QVERIFY2(capitalisations.first().startsWith(firstCapitalisation), qPrintable(capitalisations.first()));
}

// A firm's own table whose lines are out of order is used as the window uses it once it
// has shown it in its grid: sorted. The same case on the same rows written in order gives
// the same statement, line for line.
void TestCalcCli::tableOutOfOrderIsSorted()
{
    const QString data = home_->filePath(QStringLiteral("data"));
    // mkpath does no harm when init() has already made the folder.
    QDir().mkpath(data);
    // The same three rates, out of order in one file and in order in the other. The number in each
    // file name matches the index the case puts in field 11.
    moratix::writeTextLines(data + "/Taux2Desordre.txt", {"01/01/2021;2", "01/07/2020;4", "01/01/2020;10"});
    moratix::writeTextLines(data + "/Taux3Ordre.txt", {"01/01/2020;10", "01/07/2020;4", "01/01/2021;2"});
    // Builds a case of 1 000 over 2020 and 2021 with field 10 at 1 and field 11 at the given
    // index, and runs it as JSON.
    auto onTable = [&](const QString &index) {
        const QString file = writeCase(QStringLiteral("table%1.dos").arg(index),
                                       {"*", "Table", "1000", "", "", "01/01/2020", "31/12/2021", "", " 0 ", " 0 ",
                                        " 1 ", QStringLiteral(" %1 ").arg(index), "", "", "", "", " 0 "});
        return calc({"--data-dir", data, "--format", "json", file});
    };
    const Run first = onTable(QStringLiteral("2"));
    const Run second = onTable(QStringLiteral("3"));
    QVERIFY2(first.status == 0 && second.status == 0, qPrintable(first.err + second.err));
    const QJsonObject outOfOrder = QJsonDocument::fromJson(first.out).object();
    const QJsonObject inOrder = QJsonDocument::fromJson(second.out).object();

    // 1 000 at 10 % for 182 days, 4 % for 184 days, 2 % for 365 days, on 365-day years.
    QStringList rates;
    // Collects the rates of the interest lines in order; QString::number(10.0) gives "10", so
    // whole rates compare without decimals.
    for (const QJsonValue &line : outOfOrder.value("detail").toArray())
        if (line.toObject().value("Libellé").toString() == QStringLiteral("Intérêts"))
            rates << QString::number(line.toObject().value("Taux").toDouble());
    QCOMPARE(rates, (QStringList{"10", "4", "2"}));
    // 1 000 × 10 % × 182 / 365 = 49,86, then × 4 % × 184 / 365 = 20,16, then × 2 % for the year =
    // 20,00, for 90,02 in all.
    QCOMPARE(outOfOrder.value("global").toObject().value("CumulIntérêts").toDouble(), 90.02);
    // QJsonValue equality compares every line and every field, so the sorted table and the ordered
    // one must give identical statements.
    QCOMPARE(outOfOrder.value("detail"), inOrder.value("detail"));
    QCOMPARE(outOfOrder.value("global"), inOrder.value("global"));
}

void TestCalcCli::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("caseLines");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderrHas");

    // Status 2 is for the command line, 3 for input that cannot be read, 4 for a case whose fields
    // are missing or give no valid computation, and 5 for a document that cannot be written.
    const QStringList good = settledCase();
    QTest::newRow("no case file") << QStringList{} << QStringList{} << 2 << "Indiquez le fichier du dossier";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << good << 2 << "Option inconnue : --bogus";
    QTest::newRow("bad --format") << QStringList{"--format", "xml"} << good << 2 << "text, json ou csv";
    QTest::newRow("pdf into a missing folder") << QStringList{"--pdf", "/nonexistent/x.pdf"} << good << 5
                                               << "Impossible d'écrire le document PDF";
    // "CASE=missing" stands for a path in the home that nothing creates. No case lines are given,
    // so no other case file is added.
    QTest::newRow("case file missing") << QStringList{"CASE=missing"} << QStringList{} << 3
                                       << "Impossible de lire le dossier";
    QTest::newRow("table missing") << QStringList{"--table", "/nonexistent/Taux.txt"} << good << 3
                                   << "Impossible de lire la table des taux";
    // Taken for a table only after the copy into the working folder failed, the statement
    // came out with no rate at all and passed for done.
    QTest::newRow("table that cannot be copied") << QStringList{"--table", "/"} << good << 3
                                                 << "Impossible de lire la table des taux / : ce n'est pas un fichier ordinaire.";
    // settledCase(QString()) leaves the amount field empty.
    QTest::newRow("no amount") << QStringList{} << settledCase(QString()) << 4 << "Le montant est obligatoire.";
    // Read by its leading number, this amount was 15,00 and the case passed for computed.
    QTest::newRow("an amount that is no number") << QStringList{} << settledCase(QStringLiteral("15.000,00")) << 3
                                                 << "ne peut pas être calculé : Montant initial illisible (ligne 3) : "
                                                    "15.000,00.";
    // 31/02/2020 does not exist, so the end date counts as missing: status 4, with the
    // "obligatoire" message.
    QTest::newRow("end date that does not exist")
        << QStringList{} << settledCase(QStringLiteral("2 000"), QStringLiteral("31/02/2020")) << 4
        << "La date d'échéance est obligatoire.";
    // A supplement of 0,00 cut the interest in two at its date and passed for done.
    QTest::newRow("a payment with no amount")
        << QStringList{} << settledCase() + QStringList{"15/09/2020;0;Relance"} << 4
        << "La ligne 2 des versements a une date mais pas de montant.";
    // Computed on a rate below zero, the statement showed interest of 0,00 and passed for done.
    QTest::newRow("points that make a rate negative")
        << QStringList{} << caseOnTable(0, "01/01/2023", "31/03/2023", QString(), QString(), "-50") << 4
        << "devient négatif";
}

void TestCalcCli::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, caseLines);
    QFETCH(int, status);
    QFETCH(QString, stderrHas);

    QStringList args = {"--data-dir", home_->filePath("data")};
    for (const QString &a : arguments)
        args << (a == QLatin1String("CASE=missing") ? home_->filePath("missing.dos") : a);
    // Rows without case lines run with no case file, as "no case file" and "case file missing"
    // need.
    if (!caseLines.isEmpty())
        args << writeCase(QStringLiteral("case.dos"), caseLines);
    const Run r = calc(args);
    QCOMPARE(r.status, status);
    // contains, not equality, so other lines on standard error do not fail the row.
    QVERIFY2(r.err.contains(stderrHas), qPrintable(r.err));
}

// A firm's own folder that is not there must not give way to the shipped tables: its own
// rates would be left out without a word. Only the default folder may be missing.
void TestCalcCli::namedDataFolderMustBeReadable_data()
{
    QTest::addColumn<QString>("option");      // --data-dir, empty for none
    QTest::addColumn<QString>("environment"); // MORATIX_DATA_DIR, empty for none
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("named");       // the folder the error names, empty for none

    // ABSENT is a folder that does not exist, FILE a file, DATA an empty folder.
    QTest::newRow("--data-dir missing") << "ABSENT" << "" << 3 << "ABSENT";
    QTest::newRow("--data-dir a file") << "FILE" << "" << 3 << "FILE";
    QTest::newRow("MORATIX_DATA_DIR missing") << "" << "ABSENT" << 3 << "ABSENT";
    // --data-dir wins over the environment: a missing folder named by the option fails even when
    // MORATIX_DATA_DIR is good.
    QTest::newRow("--data-dir missing, whatever the environment") << "ABSENT" << "DATA" << 3 << "ABSENT";
    // The other way round: a good --data-dir is used even though the environment names a missing
    // folder.
    QTest::newRow("--data-dir over a missing MORATIX_DATA_DIR") << "DATA" << "ABSENT" << 0 << "";
    QTest::newRow("default folder missing: the shipped tables") << "" << "" << 0 << "";
}

void TestCalcCli::namedDataFolderMustBeReadable()
{
    QFETCH(QString, option);
    QFETCH(QString, environment);
    QFETCH(int, status);
    QFETCH(QString, named);

    const QString file = writeCase(QStringLiteral("settled.dos"), settledCase());
    // ABSENT is a name with spaces that nothing creates. FILE is the case file itself, a file
    // where a folder is expected.
    const QMap<QString, QString> paths{{"ABSENT", home_->filePath(QStringLiteral("Donnees du cabinet"))},
                                       {"FILE", file},
                                       {"DATA", home_->filePath(QStringLiteral("data"))}};
    QStringList args{"--format", "json"};
    if (!option.isEmpty())
        args << "--data-dir" << paths.value(option);
    // paths.value("") is an empty string, which calc takes as no MORATIX_DATA_DIR.
    const Run r = calc(args << file, paths.value(environment));
    QCOMPARE(r.status, status);
    if (named.isEmpty()) {
        // On success standard error must be empty. The shipped individuals' table then gives the
        // usual 4,94.
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        // The shipped individuals' table: 4,94 of interest.
        QCOMPARE(QJsonDocument::fromJson(r.out).object().value("global").toObject().value("CumulIntérêts").toDouble(),
                 4.94);
    } else {
        // On failure: exactly one line naming the folder as given, and nothing on standard output.
        QCOMPARE(r.err, QStringLiteral("Le dossier de données « %1 » est introuvable ou illisible.\n")
                            .arg(paths.value(named)));
        QVERIFY(r.out.isEmpty());
    }
}

void TestCalcCli::leavesTheDataFolderAlone()
{
    const QString data = home_->filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    // Two tables are put in the data folder beforehand; after the run they must be the only files
    // there, with Taux.txt unchanged.
    moratix::writeTextLines(data + "/Taux.txt", {"01/01/2000;1"});
    moratix::writeTextLines(data + "/FranceBdF.txt", {"01/01/1999;4,5"});
    // Rate choice 3 in field 10, run below with --semester yes.
    const QString file = writeCase(QStringLiteral("bdf.dos"),
                                   {"*", "BdF", "1000", "", "", "01/01/2020", "31/12/2020", "", " 0 ", " 0 ",
                                    " 3 ", " 0 ", "", "", "", "", " 0 "});
    QFile caseFile(file);
    QVERIFY(caseFile.open(QIODevice::ReadOnly));
    // The case file's bytes are kept so they can be compared after the run.
    const QByteArray caseBytes = caseFile.readAll();
    caseFile.close();

    const Run r = calc({"--data-dir", data, "--semester", "yes", file});
    QCOMPARE(r.status, 0);
    QStringList names;
    // Files and hidden files only; any file the run added would show up here.
    for (QDirIterator it(data, QDir::Files | QDir::Hidden); it.hasNext();)
        names << QFileInfo(it.next()).fileName();
    names.sort();
    QCOMPARE(names, (QStringList{"FranceBdF.txt", "Taux.txt"}));
    QCOMPARE(*moratix::readTextLines(data + "/Taux.txt"), QStringList{"01/01/2000;1"});
    QVERIFY(caseFile.open(QIODevice::ReadOnly));
    QCOMPARE(caseFile.readAll(), caseBytes);
    // No settings file appears under the home's config folder, so the run wrote nothing to the
    // user's store.
    QVERIFY(!QFileInfo::exists(home_->filePath("config/Moratix/Moratix.ini")));
}

void TestCalcCli::writesTheDocuments()
{
    const QString file = writeCase(QStringLiteral("settled.dos"), settledCase());
    const QString pdf = home_->filePath("statement.pdf");
    const QString xlsx = home_->filePath("statement.xlsx");
    const QString db = home_->filePath("Base.db");
    // One run writes the PDF, the workbook and the database. --today fixes the edition date
    // printed in the PDF; 13/12/2026 is a Sunday, hence "dimanche".
    const Run r = calc({"--data-dir", home_->filePath("data"), "--today", "13/12/2026", "--pdf", pdf, "--xlsx", xlsx,
                        "--db", db, file});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // The workbook and the database are checked only by size; only the PDF is read back as text.
    QVERIFY(QFileInfo(xlsx).size() > 1000);
    QVERIFY(QFileInfo(db).size() > 0);
    // Without pdftotext the PDF cannot be read back, so the rest is skipped, not failed; the other
    // two documents were checked above.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QProcess text;
    // "-" sends pdftotext's text to its standard output, where it is read back.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *expected : {"Règlement Dupré", "2 000,00 €", "4,94", "-2 004,94", "0,00 €",
                                 "Édité le dimanche 13 décembre 2026"})
        QVERIFY2(content.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + "\n" + content));
}

void TestCalcCli::refusesWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("option");   // the option naming the path, "case" for the case file
    QTest::addColumn<QString>("path");     // "FIFO" for a named pipe of the test's own
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString output = QStringLiteral("Impossible d'écrire dans %1 : ce n'est pas un fichier ordinaire "
                                          "(périphérique, tube ou dossier), il n'a pas été remplacé.");
    // /dev/full opens but fails every write, and /dev/null takes every write. Each output path
    // must be refused with status 5 and left as it was.
    QTest::newRow("workbook onto a device") << "--xlsx" << "/dev/full" << 5 << output;
    QTest::newRow("workbook onto a pipe") << "--xlsx" << "FIFO" << 5 << output;
    QTest::newRow("PDF onto a pipe") << "--pdf" << "FIFO" << 5 << output;
    QTest::newRow("database onto a pipe") << "--db" << "FIFO" << 5 << output;
    QTest::newRow("database onto a device") << "--db" << "/dev/null" << 5 << output;
    const QString caseInput = QStringLiteral("Impossible de lire le dossier %1 : ce n'est pas un fichier ordinaire.");
    // /dev/zero gives bytes without end, so reading it through would never finish.
    QTest::newRow("case from a device that never ends") << "case" << "/dev/zero" << 3 << caseInput;
    QTest::newRow("case from a pipe no one writes to") << "case" << "FIFO" << 3 << caseInput;
    QTest::newRow("table from a pipe no one writes to")
        << "--table" << "FIFO" << 3
        << QStringLiteral("Impossible de lire la table des taux %1 : ce n'est pas un fichier ordinaire.");
}

// The run stops with its message; the device or the pipe is still what it was.
void TestCalcCli::refusesWhatIsNotAFile()
{
    QFETCH(QString, option);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, message);
    // "FIFO" becomes a named pipe made with mkfifo in the home. Opening a FIFO blocks until its
    // other end opens, and nothing opens it here, so a run that opened it would wait until calc's
    // 30-second limit.
    if (path == QLatin1String("FIFO")) {
        path = home_->filePath(QStringLiteral("pipe"));
        QProcess make;
        make.start(QStringLiteral("mkfifo"), {path});
        QVERIFY(make.waitForFinished() && make.exitCode() == 0);
    }
    // The row is skipped on a system without the named device.
    if (!QFileInfo::exists(path))
        QSKIP("this system has no such device");
    const QString file = writeCase(QStringLiteral("settled.dos"), settledCase());
    QStringList args{"--data-dir", home_->filePath("data")};
    // "case" puts the path where the case file goes; any other option takes the path, and the
    // ordinary case follows it.
    if (option == QLatin1String("case"))
        args << path;
    else
        args << option << path << file;
    const Run r = calc(args);
    QCOMPARE(r.status, status);
    // The message is a line of its own (Qt may warn on other lines about the display).
    QVERIFY2(r.err.split(QLatin1Char('\n')).contains(message.arg(path)), qPrintable(r.err));
    // The path must still exist and still not be an ordinary file, so nothing replaced it with a
    // file.
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(!QFileInfo(path).isFile());
}

void TestCalcCli::neverReplacesAnInput_data()
{
    QTest::addColumn<QStringList>("arguments"); // CASE: the case file, JSON: a JSON case, TABLE: a table
    QTest::addColumn<QString>("target");        // the file the refusal names
    QTest::addColumn<QString>("input");         // which input it is
    // The case file is both the --pdf target and the case read.
    QTest::newRow("PDF over the case file") << QStringList{"--pdf", "CASE", "CASE"} << "CASE" << "du dossier";
    // The JSON case is both the --xlsx target and the --case-json input.
    QTest::newRow("workbook over the JSON case") << QStringList{"--xlsx", "JSON", "--case-json", "JSON"} << "JSON"
                                                 << "du dossier";
    QTest::newRow("database over the table") << QStringList{"--table", "TABLE", "--db", "TABLE", "CASE"} << "TABLE"
                                             << "de la table des taux";
    // LINK is a symbolic link to the case, and OTHERPATH reaches the same file through data/...
    // Both name the case by another path, so the refusal must come from the file itself, not from
    // the path text.
    QTest::newRow("PDF over a link to the case") << QStringList{"--pdf", "LINK", "CASE"} << "LINK" << "du dossier";
    QTest::newRow("workbook over the case by another path")
        << QStringList{"--xlsx", "OTHERPATH", "CASE"} << "OTHERPATH" << "du dossier";
}

// Status 5 before any document is written: the inputs are still what they were.
void TestCalcCli::neverReplacesAnInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, target);
    QFETCH(QString, input);
    const QString caseFile = writeCase(QStringLiteral("settled.dos"), settledCase());
    const QString jsonCase = writeCase(
        QStringLiteral("settled.json"),
        {R"({"amount": "2000", "startDate": "01/09/2020", "endDate": "30/09/2020", "rateTable": "particuliers"})"});
    const QString table = writeCase(QStringLiteral("Taux.txt"), {"01/01/2000;3,11"});
    const QString link = home_->filePath(QStringLiteral("lien.pdf"));
    // QFile::link makes a symbolic link on Unix; the test stops here if it cannot.
    QVERIFY(QFile::link(caseFile, link));
    const QMap<QString, QString> paths{{"CASE", caseFile},
                                       {"JSON", jsonCase},
                                       {"TABLE", table},
                                       {"LINK", link},
                                       {"OTHERPATH", home_->filePath(QStringLiteral("data/../settled.dos"))}};
    QMap<QString, QByteArray> before;
    // The bytes of all three inputs are recorded first and compared after the run.
    for (const QString &file : {caseFile, jsonCase, table}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        before.insert(file, f.readAll());
    }
    QStringList args{"--data-dir", home_->filePath("data")};
    for (const QString &a : arguments)
        args << paths.value(a, a);
    const Run r = calc(args);
    QCOMPARE(r.status, 5);
    // The message names the target as given (the link or the other path, not the file it resolves
    // to) and says which input it is.
    QVERIFY2(r.err.split(QLatin1Char('\n'))
                 .contains(QStringLiteral("Impossible d'écrire dans %1 : c'est le fichier %2 lu pour ce calcul, "
                                          "il n'a pas été remplacé.")
                               .arg(paths.value(target), input)),
             qPrintable(r.err));
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QFile f(it.key());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), it.value());
    }
}

void TestCalcCli::documentFailureSaidAlone_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("path"); // HOME/ stands for the test's own folder
    QTest::addColumn<QString>("message");
    // A single name of 300 characters, more than common file systems allow for one name.
    const QString longName = QStringLiteral("HOME/") + QString(300, QLatin1Char('a'));
    QTest::newRow("PDF name too long") << "--pdf" << longName + ".pdf"
                                       << "Impossible d'écrire le document PDF %1 : nom de fichier trop long.";
    // /proc is the kernel's process file system, where no ordinary file can be created.
    QTest::newRow("PDF where the system makes no file")
        << "--pdf" << "/proc/statement.pdf"
        << "Impossible d'écrire le document PDF %1 : fichier ou dossier introuvable.";
    QTest::newRow("workbook name too long") << "--xlsx" << longName + ".xlsx"
                                            << "Impossible d'écrire le classeur : le fichier ne peut pas être créé.";
}

// In French, and nothing else on standard error: no line of Qt's or of the workbook library.
void TestCalcCli::documentFailureSaidAlone()
{
    QFETCH(QString, option);
    QFETCH(QString, path);
    QFETCH(QString, message);
    // "HOME" is replaced by the temporary home's path before the path is used.
    path.replace(QStringLiteral("HOME"), home_->path());
    const QString file = writeCase(QStringLiteral("settled.dos"), settledCase());
    const Run r = calc({"--data-dir", home_->filePath("data"), option, path, file});
    QCOMPARE(r.status, 5);
    // Standard error must be exactly the message and its newline, nothing more.
    QCOMPARE(r.err, message.arg(path) + QLatin1Char('\n'));
}

void TestCalcCli::csvTextNeverAFormula_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments"); // --summary: the text is the case's name, else a payment's label
    QTest::addColumn<QString>("written");       // a field of the output, between semicolons
    const QStringList statement{"--format", "csv"};
    const QStringList summary{"--summary", "csv"};
    // Text starting with =, -, @ or + is written with a leading apostrophe, so a spreadsheet shows
    // it as text.
    QTest::newRow("label starting with =") << "=1+1" << statement << "'=1+1";
    QTest::newRow("label starting with -") << "-Acompte" << statement << "'-Acompte";
    QTest::newRow("label starting with @") << "@SUM(A1)" << statement << "'@SUM(A1)";
    QTest::newRow("case name starting with +") << "+cmd|' /C calc'!A0" << summary << "'+cmd|' /C calc'!A0";
    // Quotes in the text make the field quoted, with its inner quotes doubled, after the
    // apostrophe.
    QTest::newRow("case name quoted as well") << "=HYPERLINK(\"http://x\")" << summary
                                              << "\"'=HYPERLINK(\"\"http://x\"\")\"";
    // A dash inside the text rather than at its start leaves it unchanged.
    QTest::newRow("an ordinary label as it is") << "Acompte - solde" << statement << "Acompte - solde";
    // The label "-100" reads as a signed figure, and a field "-100" is expected as it is.
    QTest::newRow("a signed figure as it is") << "-100" << statement << "-100";
}

void TestCalcCli::csvTextNeverAFormula()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QFETCH(QString, written);
    QStringList lines = settledCase();
    // With --summary the text replaces the case name in field 1; otherwise it becomes the label of
    // the payment line.
    if (arguments.contains(QStringLiteral("--summary")))
        lines[1] = text;
    else
        lines.last() = QStringLiteral("30/09/2020;-2004,94;") + text;
    const Run r = calc(QStringList{"--data-dir", home_->filePath("data")} + arguments
                       << writeCase(QStringLiteral("case.dos"), lines));
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QStringList fields;
    // Rows are split on CRLF and fields on semicolons, and the expected value must equal one whole
    // field. No row here puts a semicolon inside quotes.
    for (const QString &line : QString::fromUtf8(r.out).split(QStringLiteral("\r\n")))
        fields << line.split(QLatin1Char(';'));
    QVERIFY2(fields.contains(written), qPrintable(r.out));
}

// --payments gives the statement of the case with the file's lines typed in, a case file
// or a JSON case alike.
void TestCalcCli::paymentsFileAddedToTheCase_data()
{
    QTest::addColumn<bool>("json");
    QTest::newRow("case file") << false;
    QTest::newRow("JSON case") << true;
}

void TestCalcCli::paymentsFileAddedToTheCase()
{
    QFETCH(bool, json);
    const QString data = home_->filePath("data");
    // typed holds the payment in the case; bare is the same case without it, so that the payment
    // can come from the file instead.
    const QString typed = writeCase(QStringLiteral("typed.dos"), settledCase());
    QStringList withoutPayment = settledCase();
    withoutPayment.removeLast();
    const QString bare = writeCase(QStringLiteral("bare.dos"), withoutPayment);
    const QString payments = home_->filePath(QStringLiteral("banque.csv"));
    // A header line, then the payment settledCase types: 30/09/2020, -2 004,94, Solde, with the
    // amount written with a space and a byte after the figure.
    QVERIFY(moratix::test::writeBytes(payments, "Date;Montant;Libell\xE9\r\n30/09/2020;-2 004,94 \x80;Solde\r\n"));
    QStringList source{bare};
    if (json) {
        // --to-json prints the bare case as a JSON case; it is saved as bare.json and read back
        // with --case-json.
        const Run asJson = calc({"--data-dir", data, "--to-json", bare});
        QCOMPARE(asJson.status, 0);
        source = {"--case-json", home_->filePath(QStringLiteral("bare.json"))};
        QVERIFY(moratix::test::writeBytes(source.last(), asJson.out));
    }

    const Run expected = calc({"--data-dir", data, "--format", "json", typed});
    // Same arguments as the typed run, plus --payments and the bare case.
    const Run added = calc(QStringList{"--data-dir", data, "--format", "json", "--payments", payments} + source);
    QCOMPARE(added.status, 0);
    // Adding the payments must give the same standard error, and standard output byte for byte, as
    // the case with the payment typed in.
    QCOMPARE(added.err, expected.err);
    QCOMPARE(added.out, expected.out);
    QVERIFY(added.out.contains("-2004.94"));
}

// A payments file that cannot be used stops the run before any statement, with the file and
// its refused lines named.
void TestCalcCli::paymentsFileRefused_data()
{
    QTest::addColumn<QByteArray>("bytes"); // "<missing>": no file
    QTest::addColumn<bool>("twoCases");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderrHas"); // %1: the file

    QTest::newRow("refused lines") << QByteArray("15/09/2019;-5\r\n15/09/2020;x\r\n") << false << 3
                                   << "Aucun versement du fichier %1 n'a été ajouté :\n"
                                      "Ligne 1 : date hors des dates du calcul « 15/09/2019 »\n"
                                      "Ligne 2 : montant illisible « x »\n";
    QTest::newRow("missing file") << QByteArray("<missing>") << false << 3
                                  << "Le fichier de versements %1 est introuvable.\n";
    // 950 lines of the same payment, tab-separated and LF-ended, one more than the 949 the grid
    // can still take.
    QTest::newRow("more payments than the case has room for")
        << QByteArray("15/09/2020\t-1\n").repeated(950) << false << 3
        << "Aucun versement du fichier %1 n'a été ajouté :\n"
           "Le fichier compte 950 versements : la grille ne peut plus en recevoir que 949";
    // --payments with the same case given twice is a command-line error, status 2.
    QTest::newRow("two cases") << QByteArray("15/09/2020;-5") << true << 2
                               << "L'option --payments ne s'emploie qu'avec un seul dossier.\n";
}

void TestCalcCli::paymentsFileRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, twoCases);
    QFETCH(int, status);
    QFETCH(QString, stderrHas);

    const QString payments = home_->filePath(QStringLiteral("versements.csv"));
    // The "<missing>" row writes no file at all.
    if (bytes != "<missing>")
        QVERIFY(moratix::test::writeBytes(payments, bytes));
    const QString file = writeCase(QStringLiteral("settled.dos"), settledCase());
    QStringList args{"--data-dir", home_->filePath("data"), "--payments", payments, file};
    // The case path is added a second time for the two-cases row.
    if (twoCases)
        args << file;
    const Run r = calc(args);
    QCOMPARE(r.status, status);
    // replace, not arg, puts the path wherever %1 appears in the expected text.
    QVERIFY2(r.err.contains(QString(stderrHas).replace(QStringLiteral("%1"), payments)), qPrintable(r.err));
    // A refused payments file stops the run before any statement, so standard output stays empty.
    QCOMPARE(r.out, QByteArray());
}

// QTEST_GUILESS_MAIN gives the test a QCoreApplication, with no GUI, and runs every private slot.
QTEST_GUILESS_MAIN(TestCalcCli)
#include "test_calc_cli.moc"

// moratix-calc for other programs: cases as JSON, a statement as of a given day, and many
// cases in one run, each computed as it is alone.
#include "cli/standardoutput.h"
#include "core/common/textfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

namespace {

// The result of one moratix-calc run. status is the exit code, which stays -1 until a run sets it.
// out is standard output as raw bytes, and err is standard error decoded as UTF-8.
struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

// The example case shipped with the program, used where a full case with a decision, majoration,
// capitalisation and a charge is wanted.
const QString kExample = QStringLiteral(MORATIX_SHIPPED_DATA "/examples/Exemple.dos");

// September 2020 on the individuals' table (3,11 %): 2 000 for the 29 days before the
// payment give 4,94 of interest, and 2 004,94 paid on the last day leaves nothing owed.
QStringList settledCase(const QString &amount = QStringLiteral("2 000,00"))
{
    // The amount is position 2, so an empty amount gives a case that cannot be computed and "9
    // 999" marks the copies a folder run must leave out. The 17 lines before the payment line are
    // the case's fields, which untilOnItsEndDate keeps with mid(0, 17).
    return {"*", "Règlement Dupré", amount, "", "", "01/09/2020", "30/09/2020", "", " 0 ", " 1 ", " 2 ",
            " 0 ", "", "", "", "", " 0 ", "30/09/2020;-2004,94;Solde"};
}

// 10 000 on the ECB table over 2021, with a payment and a charge.
QStringList ecbCase()
{
    // Its payment is written negative and its charge positive, as in the case file's payment
    // lines.
    return {"*", "Banque", "10 000,00", "", "", "01/01/2021", "31/12/2021", "", " 0 ", " 0 ", " 3 ", " 0 ",
            "1,5", "", "", "", " 0 ", "01/06/2021;-2500;Acompte", "01/09/2021;120,5;Relance"};
}

// Returns an empty object when the bytes are not a JSON object, so a failed run shows up as
// mismatched values, not as a crash.
QJsonObject jsonObject(const QByteArray &bytes) { return QJsonDocument::fromJson(bytes).object(); }

} // namespace

class TestCalcCases : public QObject {
    Q_OBJECT
private slots:
    // Gives each test function a fresh home folder holding a data folder and an own table.
    void init();
    void caseAsJsonComputesAlike_data();
    void caseAsJsonComputesAlike();
    void caseJsonRefused_data();
    void caseJsonRefused();
    void until_data();
    void until();
    void untilSaidInEveryFormat();
    void untilOnItsEndDate_data();
    void untilOnItsEndDate();
    void summaryOfAFolder();
    void everyEntryGetsItsLine_data();
    void everyEntryGetsItsLine();
    void statementsOneAfterAnother();
    void usage_data();
    void usage();
    void crLfLineEnds_data();
    void crLfLineEnds();

private:
    // Runs the binary with the test's own home and data folder and a fixed --today, writes input
    // to its standard input, and collects the result.
    Run calc(const QStringList &arguments, const QByteArray &input = QByteArray());
    QString write(const QString &name, const QStringList &lines);
    QString data() const { return home_->filePath(QStringLiteral("data")); }

    // Replaced in init, which destroys the previous QTemporaryDir and so removes the previous
    // test's files.
    std::unique_ptr<QTemporaryDir> home_;
};

void TestCalcCases::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(data()));
    // An own table of the firm, for the cases that name one.
    moratix::writeTextLines(data() + "/Taux2Suisse.txt", {"01/01/2020;5", "01/01/2022;3,25"});
}

Run TestCalcCases::calc(const QStringList &arguments, const QByteArray &input)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Pointing HOME and XDG_CONFIG_HOME into the temporary folder keeps the user's settings away,
    // so each run starts from an empty settings store.
    env.insert(QStringLiteral("HOME"), home_->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_->filePath(QStringLiteral("config")));
    // Removed so that only --data-dir decides the data folder.
    env.remove(QStringLiteral("MORATIX_DATA_DIR"));
    p.setProcessEnvironment(env);
    // --data-dir and --today come before the test's arguments, so every statement is worked out as
    // of 13/12/2026 unless --until says otherwise.
    p.start(QStringLiteral(MORATIX_CALC_BINARY),
            QStringList{"--data-dir", data(), "--today", "13/12/2026"} + arguments);
    // The input is written and the channel closed before waiting, so a run reading "-" sees the
    // end of its input. With no input, the close still tells it there is nothing.
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // Standard error is decoded to compare whole French messages; standard output stays raw bytes
    // for byte-exact comparisons.
    return Run{p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

QString TestCalcCases::write(const QString &name, const QStringList &lines)
{
    // Files go under the temporary home, so each test's files vanish with it.
    const QString path = home_->filePath(name);
    moratix::writeTextLines(path, lines);
    return path;
}

void TestCalcCases::caseAsJsonComputesAlike_data()
{
    QTest::addColumn<QStringList>("caseLines"); // empty: the shipped example
    QTest::addColumn<bool>("standardInput");
    QTest::newRow("example: decision, majoration, capitalisation, charge") << QStringList{} << false;
    QTest::newRow("settled, from standard input") << settledCase() << true;
    QTest::newRow("ECB with a charge") << ecbCase() << false;
    QTest::newRow("own table with L211-18")
        << QStringList{"*", "Suisse", "2500,5", "10/01/2022", "12/02/2022", "01/01/2021", "31/12/2023", "",
                       " 1 ", " 0 ", " 1 ", " 2 ", "", "1,5", "", "", " 1 ", "01/03/2022;-500"}
        << false;
}

// The case file printed as JSON and computed from that JSON gives the case file's own
// statement, line for line.
void TestCalcCases::caseAsJsonComputesAlike()
{
    QFETCH(QStringList, caseLines);
    QFETCH(bool, standardInput);
    // An empty line list stands for the shipped example; any other list is written to case.dos
    // first.
    const QString file = caseLines.isEmpty() ? kExample : write(QStringLiteral("case.dos"), caseLines);
    // --to-json prints the case file itself as JSON, without computing a statement.
    const Run json = calc({"--to-json", file});
    QVERIFY2(json.status == 0, qPrintable(json.err));
    QVERIFY2(QJsonDocument::fromJson(json.out).isObject(), json.out.constData());

    const Run fromFile = calc({"--format", "json", file});
    QVERIFY2(fromFile.status == 0, qPrintable(fromFile.err));
    // The JSON reaches the second run either through standard input as "-" or as a file, so both
    // ways of reading are checked against the same statement.
    const Run fromJson = standardInput
        ? calc({"--format", "json", "--case-json", "-"}, json.out)
        : calc({"--format", "json", "--case-json", write(QStringLiteral("case.json"), {QString::fromUtf8(json.out)})});
    QVERIFY2(fromJson.status == 0, qPrintable(fromJson.err + QString::fromUtf8(json.out)));
    // Both the statement and the standard error (rate notes) must be identical, so the JSON
    // carries everything that affects the result.
    QCOMPARE(fromJson.out, fromFile.out);
    QCOMPARE(fromJson.err, fromFile.err);
}

void TestCalcCases::caseJsonRefused_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("message");
    QTest::newRow("misspelt key")
        << R"({"amount": "1000", "startDate": "01/01/2021", "endDate": "31/12/2021", "rateTable": "bce", "enddate": "x"})"
        << "Clé inconnue « enddate » : un dossier n'a pas de tel champ.\n";
    QTest::newRow("own table the data folder lacks")
        << R"({"amount": "1000", "startDate": "01/01/2021", "endDate": "31/12/2021", "rateTable": "Taux2Italie.txt"})"
        << "Champ « rateTable » : table inconnue « Taux2Italie.txt » (professionnels, particuliers, bce, bdf, "
           "belgique ou le fichier d'une table propre du dossier des données, comme « Taux2Suisse.txt »).\n";
    // The run's message is fuller than the reader's fragment checked in test_casejson: it adds
    // that the judgment date is required when applicationDate is missing.
    QTest::newRow("L211-18 without its decision: unreadable, not refused by the run")
        << R"({"amount": "1000", "startDate": "01/01/2021", "endDate": "31/12/2021", "rateTable": "particuliers", "l211": true})"
        << "Champ « judgmentDate » : obligatoire avec « l211 » quand « applicationDate » manque.\n";
    // A parse failure names the byte near which it went wrong, here the first.
    QTest::newRow("not JSON") << "amount=1000" << "Le dossier JSON est mal formé (vers l'octet 1).\n";
}

// Unreadable input, as an unreadable case file: status 3, the reason alone on standard error.
void TestCalcCases::caseJsonRefused()
{
    QFETCH(QString, json);
    QFETCH(QString, message);
    // The JSON is saved to a file and passed with --case-json.
    const Run r = calc({"--case-json", write(QStringLiteral("bad.json"), {json})});
    // A case that cannot be read exits with status 3, nothing on standard output and exactly the
    // reason on standard error.
    QCOMPARE(r.status, 3);
    QCOMPARE(r.err, message);
    QVERIFY(r.out.isEmpty());
}

void TestCalcCases::until_data()
{
    QTest::addColumn<QString>("until");
    QTest::addColumn<double>("interest");
    QTest::addColumn<double>("balance");
    QTest::addColumn<int>("leftOut");

    // 2 000 at 3,11 % for 15 days; the payment of the 30th is not made yet.
    QTest::newRow("before the payment: owed with its interest") << "15/09/2020" << 2.56 << 2002.56 << 1;
    // The payment of the 30th lowers the capital from its own day, whether that day ends
    // the case or not: 29 days of interest, and nothing owed.
    QTest::newRow("on the day of the payment, which counts") << "30/09/2020" << 4.94 << 0.0 << 0;
    // Past the end date the interest stays 4,94, yet the statement is still dated the until day,
    // as until() checks on DateEchéance.
    QTest::newRow("after the end date") << "31/12/2020" << 4.94 << 0.0 << 0;
}

void TestCalcCases::until()
{
    QFETCH(QString, until);
    QFETCH(double, interest);
    QFETCH(double, balance);
    QFETCH(int, leftOut);
    const Run r = calc({"--format", "json", "--until", until, write(QStringLiteral("settled.dos"), settledCase())});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QJsonObject root = jsonObject(r.out);
    // The JSON states the until day both at its root and as the global due date.
    QCOMPARE(root.value("computedUntil").toString(), until);
    QCOMPARE(root.value("paymentsNotCounted").toArray().size(), leftOut);
    const QJsonObject global = root.value("global").toObject();
    QCOMPARE(global.value("DateEchéance").toString(), until);
    QCOMPARE(global.value("CumulIntérêts").toDouble(), interest);
    QCOMPARE(global.value("Solde").toDouble(), balance);
}

// Said in the text and the CSV as in the JSON; a day before the start is refused.
void TestCalcCases::untilSaidInEveryFormat()
{
    const QString file = write(QStringLiteral("settled.dos"), settledCase());
    const Run text = calc({"--until", "15/09/2020", file});
    QCOMPARE(text.status, 0);
    const QStringList lines = QString::fromUtf8(text.out).split(QLatin1Char('\n'));
    // The text output heads the statement with the until day and lists each uncounted payment in
    // French number form.
    QVERIFY2(lines.contains(QStringLiteral("Décompte arrêté au : 15/09/2020")), text.out.constData());
    QVERIFY2(lines.contains(QStringLiteral("Versements postérieurs non comptés : 30/09/2020 -2 004,94")),
             text.out.constData());
    const Run json = calc({"--format", "json", "--until", "15/09/2020", file});
    QCOMPARE(json.status, 0);
    // Matches a literal block, so the indentation, the key order (amount before date) and the
    // number form must be exactly these.
    QVERIFY2(json.out.contains(R"("paymentsNotCounted": [
        {
            "amount": -2004.94,
            "date": "30/09/2020"
        }
    ])"),
             json.out.constData());
    QVERIFY2(lines.contains(QStringLiteral("Date d'échéance : 15/09/2020")), text.out.constData());

    const Run csv = calc({"--format", "csv", "--until", "15/09/2020", file});
    QCOMPARE(csv.status, 0);
    // The CSV output ends its rows with CR LF, so it is split on that.
    const QStringList rows = QString::fromUtf8(csv.out).split(QStringLiteral("\r\n"));
    QVERIFY2(rows.contains(QStringLiteral("Décompte arrêté au;15/09/2020")), csv.out.constData());
    // No row of the CSV output may start the balance with "Solde;" here.
    QVERIFY2(!csv.out.contains("Solde;"), csv.out.constData());

    // An until day before the case's start date is refused with status 3, an exact message and
    // nothing on standard output.
    const Run before = calc({"--until", "31/08/2020", file});
    QCOMPARE(before.status, 3);
    QCOMPARE(before.err, QStringLiteral("La date de calcul demandée (31/08/2020) précède la date de début du calcul "
                                        "du dossier (01/09/2020).\n"));
    QVERIFY(before.out.isEmpty());
}

void TestCalcCases::untilOnItsEndDate_data()
{
    QTest::addColumn<QStringList>("payments"); // the case's payment lines, September 2020
    QTest::newRow("a payment after the end date") << QStringList{"15/10/2020;-1000;Acompte"};
    QTest::newRow("a payment on the end date") << QStringList{"30/09/2020;-2004,94;Solde"};
    QTest::newRow("payments on and after the end date")
        << QStringList{"30/09/2020;-1000;Acompte", "02/11/2020;-500;Relance"};
}

// --until on the case's own end date gives the statement the case gives alone, every
// line of it counted.
void TestCalcCases::untilOnItsEndDate()
{
    QFETCH(QStringList, payments);
    // Keeps the settled case's first 17 lines, which are its fields, and puts each row's payment
    // lines in place of its own.
    const QString file = write(QStringLiteral("case.dos"), settledCase().mid(0, 17) + payments);
    const QJsonObject alone = jsonObject(calc({"--format", "json", file}).out);
    const Run r = calc({"--format", "json", "--until", "30/09/2020", file});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QJsonObject until = jsonObject(r.out);
    // With --until on the end date, the totals and every detail row must equal the run without
    // --until, and no payment may be left uncounted.
    QCOMPARE(until.value("global"), alone.value("global"));
    QCOMPARE(until.value("detail"), alone.value("detail"));
    QCOMPARE(until.value("paymentsNotCounted").toArray(), QJsonArray());
}

// A folder of cases, one of which cannot be computed, a file that is not there and a JSON
// case refused: a line each, the working copies left out, and the figures of each case
// those it has alone.
void TestCalcCases::summaryOfAFolder()
{
    const QString folder = home_->filePath(QStringLiteral("Dossiers"));
    QVERIFY(QDir().mkpath(folder));
    // The copied example gives a second computable case, named so that it sorts second.
    QVERIFY(QFile::copy(kExample, folder + "/B_exemple.dos"));
    moratix::writeTextLines(folder + "/A_regle.dos", settledCase());
    // An empty amount gives a case that is read but cannot be computed.
    moratix::writeTextLines(folder + "/C_sans_montant.dos", settledCase(QString()));
    // The semicolon in this file name forces CSV quoting.
    moratix::writeTextLines(folder + "/D;banque.dos", ecbCase());
    // The "~" and "Temp" copies carry an amount of 9 999 and must not appear in the summary. That
    // leaves the six rows checked below.
    moratix::writeTextLines(folder + "/~Travail.dos", settledCase(QStringLiteral("9 999")));
    moratix::writeTextLines(folder + "/Temp.dos", settledCase(QStringLiteral("9 999")));
    // Not a .dos file, so the folder run does not list it.
    moratix::writeTextLines(folder + "/notes.txt", {"pas un dossier"});
    const QString missing = home_->filePath(QStringLiteral("absent.dos"));
    // The JSON lacks startDate and has no decision dates, so it is refused.
    const QString badJson = write(QStringLiteral("mauvais.json"), {R"({"amount": "1000", "rateTable": "bce"})"});
    const QStringList arguments{folder, missing, "--case-json", badJson};

    const Run csv = calc(QStringList{"--summary", "csv"} + arguments);
    QCOMPARE(csv.status, 4);
    // Three of the six entries fail: the case without an amount, the missing file and the refused
    // JSON. Any failure makes the status 4.
    QVERIFY2(csv.err.endsWith(QStringLiteral("3 dossier(s) sur 6 n'ont pas pu être calculés.\n")), qPrintable(csv.err));
    QStringList rows = QString::fromUtf8(csv.out).split(QStringLiteral("\r\n"));
    // The output ends with CR LF, so the split leaves one empty last part.
    QCOMPARE(rows.takeLast(), QString());
    QCOMPARE(rows.takeFirst(),
             QStringLiteral("Fichier;Dossier;Montant;CumulIntérêts;Solde;TableTaux;ArrêtéAu;Erreur;Avertissements"));
    // The rows come in this order: A, B, C and D from the folder sorted by name, then the missing
    // file, then the JSON, as the arguments give them.
    QCOMPARE(rows.size(), 6);
    // The name is still shown for a case that cannot be computed, with empty figure fields and the
    // reason in Erreur.
    QCOMPARE(rows[2], folder + "/C_sans_montant.dos;Règlement Dupré;;;;;;Le montant est obligatoire.;");
    QCOMPARE(rows[4], missing + ";;;;;;;Impossible de lire le dossier " + missing + ".;");
    QCOMPARE(rows[5], badJson + ";;;;;;;Champ « startDate » : obligatoire sans date de jugement ni d'application.;");
    // The file field is quoted because of the semicolon in its name, and the amount 10 000,00
    // appears as 10000.
    QVERIFY2(rows[3].startsWith("\"" + folder + "/D;banque.dos\";Banque;10000;"), qPrintable(rows[3]));

    const Run json = calc(QStringList{"--summary", "json"} + arguments);
    QCOMPARE(json.status, 4);
    const QJsonArray lines = QJsonDocument::fromJson(json.out).array();
    QCOMPARE(lines.size(), 6);
    // Rows 0, 1 and 3 are the three computed cases. Each is run alone to check that the summary's
    // figures are its own.
    for (const int i : {0, 1, 3}) {
        const QJsonObject line = lines.at(i).toObject();
        const Run alone = calc({"--format", "json", line.value("file").toString()});
        QCOMPARE(alone.status, 0);
        const QJsonObject global = jsonObject(alone.out).value("global").toObject();
        QVERIFY(line.value("computed").toBool());
        QCOMPARE(line.value("principal"), global.value("Montant"));
        QCOMPARE(line.value("totalInterest"), global.value("CumulIntérêts"));
        QCOMPARE(line.value("balance"), global.value("Solde"));
        QCOMPARE(line.value("computedUntil"), global.value("DateEchéance"));
        QCOMPARE(line.value("rateTable"), jsonObject(alone.out).value("table").toObject().value("TableTaux"));
        QCOMPARE(line.value("warnings"), jsonObject(alone.out).value("warnings"));
        // The CSV line holds the same figures, in French form.
        const QStringList fields = rows[i].split(QLatin1Char(';'));
        // Counting from the end finds ArrêtéAu as the third field from last, even on row 3, whose
        // quoted file name holds a semicolon that the plain split cuts in two.
        QCOMPARE(fields.at(fields.size() - 3), global.value("DateEchéance").toString());
    }
    QCOMPARE(lines.at(1).toObject().value("name").toString(), QStringLiteral("SARL Exemple contre Dupont"));
    QCOMPARE(lines.at(1).toObject().value("totalInterest").toDouble(), 3773.82);
    // The example's CSV line gives amount, interest and balance in French form, with the table's
    // label and the until day.
    QVERIFY(rows[1].contains(QStringLiteral(";15000;3773,82;15623,82;Taux de l'intérêt légal (professionnels);31/12/2024;;")));
    QCOMPARE(lines.at(2).toObject().value("error").toString(), QStringLiteral("Le montant est obligatoire."));
    // A line that could not be computed has no balance key at all, rather than a zero.
    QVERIFY(!lines.at(2).toObject().contains("balance"));
}

void TestCalcCases::everyEntryGetsItsLine_data()
{
    QTest::addColumn<QString>("entry");  // what stands beside a good case in the folder
    QTest::addColumn<bool>("named");     // named on the command line (by the shell) instead of the folder
    QTest::addColumn<QString>("reason"); // the end of its line's error
    // Shared by the folder row and the named row, so both ways of reaching a name that is not
    // UTF-8 must give the same reason.
    const QString notUtf8 = QStringLiteral("son nom n'est pas écrit en UTF-8 ; renommez le fichier pour le calculer.");
    QTest::newRow("a pipe") << "pipe" << false << "ce n'est pas un fichier ordinaire.";
    QTest::newRow("a link that leads nowhere") << "dangling" << false << "c'est un lien vers un fichier introuvable.";
    QTest::newRow("a loop of links") << "loop" << false << "c'est une boucle de liens symboliques.";
    QTest::newRow("a name not in UTF-8") << "latin1" << false << notUtf8;
    QTest::newRow("a name not in UTF-8, named") << "latin1" << true << notUtf8;
    QTest::newRow("a folder that cannot be listed") << "locked" << false << "accès refusé.";
}

// A folder run says why each entry that looks like a case was not computed, and ends with
// status 4; the good case beside it is computed.
void TestCalcCases::everyEntryGetsItsLine()
{
    QFETCH(QString, entry);
    QFETCH(bool, named);
    QFETCH(QString, reason);
    const QString folder = home_->filePath(QStringLiteral("Dossiers"));
    QVERIFY(QDir().mkpath(folder));
    moratix::writeTextLines(folder + "/A_regle.dos", settledCase());
    // Built as bytes with encodeName, so the entry's path is the file system's own bytes.
    const QByteArray at = QFile::encodeName(folder) + "/B_entry.dos";
    if (entry == QLatin1String("pipe")) {
        QProcess make;
        // mkfifo makes a named pipe, which the run must report instead of blocking on reading it.
        make.start(QStringLiteral("mkfifo"), {QFile::decodeName(at)});
        QVERIFY(make.waitForFinished() && make.exitCode() == 0);
    } else if (entry == QLatin1String("dangling")) {
        QVERIFY(QFile::link(folder + "/nowhere.dos", QFile::decodeName(at)));
    } else if (entry == QLatin1String("loop")) {
        // A link to itself, which resolves to no file.
        QVERIFY(QFile::link(QFile::decodeName(at), QFile::decodeName(at)));
    } else if (entry == QLatin1String("latin1")) {
        // std::ofstream takes the name as bytes, bypassing QString, so the file name keeps a byte
        // that is not valid UTF-8 as it stands.
        std::ofstream(QFile::encodeName(folder).toStdString() + "/B_caf\xe9.dos") << "*\r\n";
    } else if (entry == QLatin1String("locked")) {
        // Removes every permission so that the folder cannot be listed.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions()));
        // If the folder can still be listed, as for a user who reads every folder, permissions are
        // restored and the row is skipped.
        if (!QDir(folder).entryList(QDir::Files).isEmpty()) {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user reads every folder");
        }
    }
    // Through the shell, which hands a name over as its bytes, whatever they are.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home_->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_->filePath(QStringLiteral("config")));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(named ? folder : home_->path());
    p.start(QStringLiteral("sh"), {"-c", named ? R"(exec "$0" --data-dir "$1" --summary csv ./*.dos)"
                                               : R"(exec "$0" --data-dir "$1" --summary csv Dossiers)",
                                   QStringLiteral(MORATIX_CALC_BINARY), data()});
    QVERIFY(p.waitForFinished(60000));
    // Permissions are restored whatever happened, so the temporary folder can be removed
    // afterwards.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QCOMPARE(p.exitCode(), 4);
    // Empty parts are skipped, and the header is removed before the rows are counted.
    QStringList rows = out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    rows.removeFirst();
    // A folder that cannot be listed gives one line for itself; every other row gives the good
    // case plus the bad entry.
    QCOMPARE(rows.size(), entry == QLatin1String("locked") ? 1 : 2);
    // The reason may end a quoted field, so both a plain ending and one with a closing quote are
    // accepted.
    QVERIFY2(rows.last().endsWith(reason + QLatin1Char(';')) || rows.last().endsWith(reason + QStringLiteral("\";")),
             qPrintable(out));
    if (entry != QLatin1String("locked"))
        QVERIFY2(rows.first().contains(QStringLiteral(";2000;4,94;0;")), qPrintable(out));
}

// Without --summary each statement is the one the case gives alone, headed by its file.
void TestCalcCases::statementsOneAfterAnother()
{
    const QString settled = write(QStringLiteral("settled.dos"), settledCase());
    const QString ecb = write(QStringLiteral("ecb.dos"), ecbCase());
    // Several cases with --format json give one array of objects, each holding the file and its
    // statement.
    const Run json = calc({"--format", "json", settled, ecb});
    QCOMPARE(json.status, 0);
    const QJsonArray all = QJsonDocument::fromJson(json.out).array();
    QCOMPARE(all.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString file = i == 0 ? settled : ecb;
        QCOMPARE(all.at(i).toObject().value("file").toString(), file);
        // Each statement must equal the whole JSON of that case run alone.
        QCOMPARE(all.at(i).toObject().value("statement").toObject(),
                 jsonObject(calc({"--format", "json", file}).out));
    }

    // The statements follow the order of the arguments, so ecb comes first here.
    const Run text = calc({ecb, settled});
    QCOMPARE(text.status, 0);
    // Each statement is headed by "===== path =====" and followed by a blank line.
    const QByteArray expected = "===== " + ecb.toUtf8() + " =====\n" + calc({ecb}).out + "\n===== "
        + settled.toUtf8() + " =====\n" + calc({settled}).out + "\n";
    QCOMPARE(text.out, expected);
}

void TestCalcCases::usage_data()
{
    // CASE and FOLDER are placeholders, replaced in usage() by a good case file and a folder
    // holding a copy of it.
    QTest::addColumn<QStringList>("arguments"); // CASE: a good case file, FOLDER: a folder of one
    QTest::addColumn<QString>("message");
    QTest::newRow("documents of several cases") << QStringList{"--pdf", "x.pdf", "CASE", "CASE"}
                                                << "ne s'emploient qu'avec un seul dossier";
    QTest::newRow("documents of a folder") << QStringList{"--xlsx", "x.xlsx", "FOLDER"}
                                           << "ne s'emploient qu'avec un seul dossier";
    QTest::newRow("documents with a summary") << QStringList{"--db", "x.db", "--summary", "csv", "CASE"}
                                              << "ne s'emploient qu'avec un seul dossier";
    QTest::newRow("--to-json with a case to compute") << QStringList{"--to-json", "CASE", "CASE"}
                                                      << "L'option --to-json ne s'emploie qu'avec --data-dir.";
    // A second "-" is refused because standard input can be read only once.
    QTest::newRow("standard input twice") << QStringList{"--case-json", "-", "--case-json", "-"}
                                          << "L'entrée standard ne peut être lue qu'une fois.";
    QTest::newRow("bad --until") << QStringList{"--until", "2020-09-15", "CASE"}
                                 << "L'option --until attend une date JJ/MM/AAAA.";
    QTest::newRow("bad --summary") << QStringList{"--summary", "xml", "CASE"} << "L'option --summary attend csv ou json.";
}

void TestCalcCases::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString file = write(QStringLiteral("settled.dos"), settledCase());
    const QString folder = home_->filePath(QStringLiteral("one"));
    QDir().mkpath(folder);
    QFile::copy(file, folder + "/settled.dos");
    for (QString &a : arguments)
        a = a == QLatin1String("CASE") ? file : a == QLatin1String("FOLDER") ? folder : a;
    const Run r = calc(arguments);
    // A misuse of options exits with status 2, the message on standard error and nothing on
    // standard output.
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

// On Windows every line of the output ends once in CR LF, whether the statement made it with
// LF (text, JSON) or with CR LF already (CSV).
void TestCalcCases::crLfLineEnds_data()
{
    QTest::addColumn<QByteArray>("made");
    QTest::addColumn<QByteArray>("written");
    // Every LF not already preceded by CR becomes CR LF, blank lines included.
    QTest::newRow("text") << QByteArray("Décompte\n\nTotal\n") << QByteArray("Décompte\r\n\r\nTotal\r\n");
    // Existing CR LF pairs are left alone rather than doubled.
    QTest::newRow("csv") << QByteArray("a;b\r\n1;2\r\n") << QByteArray("a;b\r\n1;2\r\n");
    // Mixed output gets CR added only where it lacks one.
    QTest::newRow("csv then text") << QByteArray("a\r\n\nb\n") << QByteArray("a\r\n\r\nb\r\n");
    // An LF in the very first byte, with nothing before it, still becomes CR LF.
    QTest::newRow("first byte") << QByteArray("\nx") << QByteArray("\r\nx");
    QTest::newRow("no line end") << QByteArray("x") << QByteArray("x");
}

void TestCalcCases::crLfLineEnds()
{
    QFETCH(QByteArray, made);
    QFETCH(QByteArray, written);
    // The function is called directly, so the conversion is checked on every platform, not only on
    // Windows.
    QCOMPARE(moratix::cli::withCrLfLineEnds(made), written);
}

// A GUI-less application is enough, as the tests only start processes and read files.
QTEST_GUILESS_MAIN(TestCalcCases)
#include "test_calc_cases.moc"

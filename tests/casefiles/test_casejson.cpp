// The case as JSON: what each field becomes in the case, what is refused and how the
// refusal names the field, and the way back from a case file.
#include "core/casefiles/casefilereader.h"
#include "core/casefiles/casefilewriter.h"
#include "core/casefiles/casejsonreader.h"
#include "core/casefiles/casejsonwriter.h"
#include "core/common/date.h"
#include "core/common/numberparse.h"

#include "support/testvalues.h"

#include <QtTest>

using namespace moratix;

namespace {

// The one own table known to every read and write here. The rateTables rows expect its file name
// to stand for country index 2, and a file name absent from this list, such as Taux3Italie.txt, to
// be refused.
const std::vector<RateCatalogueEntry> kOwnTables{{2, QStringLiteral("Suisse"), QStringLiteral("Taux2Suisse.txt")}};

// Always hands readCaseJson a non-null error pointer. When the caller gives none, the message
// lands in a local and is dropped, so callers that check the message must pass their own QString.
std::optional<CaseData> read(const QByteArray &json, QString *error = nullptr)
{
    QString ignored;
    return readCaseJson(json, kOwnTables, error ? error : &ignored);
}

// A small valid case, into which a row puts or replaces one member.
QByteArray caseWith(const QByteArray &member)
{
    // Holds only the four members a case needs, and the closing brace is left off so that one
    // member can be appended. Rows also swap a value by replacing its text ("1000", "01/01/2021",
    // "31/12/2021", "particuliers"), which works only while each of these texts appears once in
    // the base.
    QByteArray base = R"({"amount": "1000", "startDate": "01/01/2021", "endDate": "31/12/2021", "rateTable": "particuliers")";
    // An empty member closes the base as it is. A member whose key the base already has, such as
    // "amount", makes a duplicate key, and the refusal rows rely on that.
    return member.isEmpty() ? base + "}" : base + ", " + member + "}";
}

// Dereferences parseDate's optional without a check, so only well-formed, existing JJ/MM/AAAA
// literals may be passed.
Date d(const char *text) { return *parseDate(QString::fromLatin1(text)); }

} // namespace

// QtTest runs each _data slot first, then the slot of the same name once per row, with QFETCH
// taking that row's columns by name.
class TestCaseJson : public QObject {
    Q_OBJECT
private slots:
    void readsEveryField();
    void fillsWhatACaseFileFills_data();
    void fillsWhatACaseFileFills();
    void figuresReadExactly_data();
    void figuresReadExactly();
    void refusesNamingTheField_data();
    void refusesNamingTheField();
    void rateTables_data();
    void rateTables();
    void caseFileThereAndBack_data();
    void caseFileThereAndBack();
};

void TestCaseJson::readsEveryField()
{
    // The figures come in three shapes: French text with a thousands blank ("15 000,00"), a bare
    // JSON number (350) and dotted text ("1.5"). The payments are also not in date order.
    const QByteArray json = R"({
        "name": "SARL Exemple contre Dupont", "amount": "15 000,00",
        "judgmentDate": "15/03/2021", "applicationDate": "20/04/2021",
        "startDate": "01/02/2020", "endDate": "31/12/2024",
        "majorationPoints": 5, "majorationDate": "21/06/2021",
        "capitalisation": true, "capitalisationDate": "20/04/2022",
        "paymentsToInterestFirst": true, "rateTable": "professionnels",
        "pointsAdded": "1.5", "multiplier": "2", "l211": false,
        "payments": [
            {"date": "15/06/2021", "amount": "2000,00", "label": "Acompte"},
            {"date": "30/06/2023", "amount": 350, "label": "Frais de signification", "kind": "charge"},
            {"date": "15/01/2022", "amount": "1500", "kind": "payment"}
        ]})";
    QString error;
    const std::optional<CaseData> c = read(json, &error);
    QVERIFY2(c, qPrintable(error));
    QCOMPARE(c->name, QStringLiteral("SARL Exemple contre Dupont"));
    // The blank is dropped and so are the zero decimals: "15 000,00" is kept as "15000".
    QCOMPARE(c->initialAmount, QStringLiteral("15000"));
    QCOMPARE(c->judgmentDate, QStringLiteral("15/03/2021"));
    QCOMPARE(c->applicationDate, QStringLiteral("20/04/2021"));
    QCOMPARE(c->startDate, QStringLiteral("01/02/2020"));
    QCOMPARE(c->endDate, QStringLiteral("31/12/2024"));
    // The JSON number 5 becomes the text "5" in the case.
    QCOMPARE(c->majorationRate, QStringLiteral("5"));
    QCOMPARE(c->majorationDate, QStringLiteral("21/06/2021"));
    QVERIFY(c->anatocisme);
    QCOMPARE(c->capitalisationDate, QStringLiteral("20/04/2022"));
    QVERIFY(c->affectation);
    QCOMPARE(c->tableKind, RateTableKind::professionals());
    // Dotted input is kept in French form: "1.5" becomes "1,5".
    QCOMPARE(c->ratePlus, QStringLiteral("1,5"));
    QCOMPARE(c->rateTimes, QStringLiteral("2"));
    QVERIFY(!c->l211);
    // In the grid's signs and order: a payment negative, a charge positive.
    QCOMPARE(c->payments.size(), std::size_t(3));
    QCOMPARE(c->payments[0].date, d("15/06/2021"));
    QCOMPARE(c->payments[0].amount, Decimal("-2000"));
    QCOMPARE(c->payments[0].label, QStringLiteral("Acompte"));
    QCOMPARE(c->payments[1].amount, Decimal("350"));
    // The entry dated 15/01/2022 stays third, behind the one dated 30/06/2023. The list keeps the
    // order written, not date order, and a payment without "kind" is taken as a payment, so it
    // turns negative.
    QCOMPARE(c->payments[2].amount, Decimal("-1500"));
    // A payment with no "label" gets an empty label.
    QCOMPARE(c->payments[2].label, QString());
}

// The rules a case file applies to an empty field apply to an absent key, so that a case
// computes alike from either.
void TestCaseJson::fillsWhatACaseFileFills_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("startDate");
    QTest::addColumn<QString>("majorationDate");

    // Has no startDate, so every row's start date comes from the defaulting rules.
    const QByteArray common = R"("amount": "1000", "endDate": "31/12/2023", "rateTable": "professionnels")";
    // With both decision dates present, the start is the application date, not the judgment date.
    QTest::newRow("start at the application date") << "{" + common + R"(, "judgmentDate": "15/03/2021", "applicationDate": "20/04/2021"})"
                                                   << "20/04/2021" << "";
    QTest::newRow("else at the judgment date") << "{" + common + R"(, "judgmentDate": "15/03/2021"})"
                                               << "15/03/2021" << "";
    // A null startDate and an empty applicationDate both count as absent, so the start falls back
    // to the judgment date. A null name is accepted as well.
    QTest::newRow("null and empty texts are absent")
        << "{" + common + R"(, "judgmentDate": "15/03/2021", "startDate": null, "applicationDate": "", "name": null})"
        << "15/03/2021" << "";
    // One byte-order mark in front is skipped. A second one is refused, as the "two byte-order
    // marks" row shows.
    QTest::newRow("after a byte-order mark, as Windows programs write")
        << "\xEF\xBB\xBF{" + common + R"(, "startDate": "01/02/2021"})" << "01/02/2021" << "";
    // The explicit startDate wins over the application date. Points given with no majorationDate
    // get one two months and a day after the decision, here the application date: 20/04/2021 gives
    // 21/06/2021. Points written as text "5,00" are accepted.
    QTest::newRow("majoration two months and a day after the decision")
        << "{" + common + R"(, "applicationDate": "20/04/2021", "startDate": "01/01/2021", "majorationPoints": "5,00"})"
        << "01/01/2021" << "21/06/2021";
}

void TestCaseJson::fillsWhatACaseFileFills()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, startDate);
    QFETCH(QString, majorationDate);
    QString error;
    // An empty error means the read succeeded; otherwise the error is printed when QVERIFY2 fails.
    const std::optional<CaseData> c = read(json, &error);
    QVERIFY2(c, qPrintable(error));
    QCOMPARE(c->startDate, startDate);
    QCOMPARE(c->majorationDate, majorationDate);
}

void TestCaseJson::figuresReadExactly_data()
{
    QTest::addColumn<QByteArray>("amount"); // as written in the JSON
    QTest::addColumn<QString>("figure");    // the case's text

    QTest::newRow("French text") << QByteArray(R"("1234,56")") << "1234,56";
    QTest::newRow("dotted text") << QByteArray(R"("1234.56")") << "1234,56";
    QTest::newRow("text with a thousands blank") << QByteArray(R"("10 000,05")") << "10000,05";
    // A bare JSON number keeps the decimal as written: 0.1 gives "0,1", not the digits of the
    // nearest double.
    QTest::newRow("number: the decimal written, not its double") << QByteArray("0.1") << "0,1";
    // Fifteen significant digits as a JSON number are still read exactly. The 17-digit number row
    // below is refused.
    QTest::newRow("number of 15 digits") << QByteArray("1234567890123.45") << "1234567890123,45";
    // Eighteen digits pass only as text, since text never goes through a double.
    QTest::newRow("text of 18 digits, beyond a double") << QByteArray(R"("1234567890123456,78")")
                                                        << "1234567890123456,78";
}

void TestCaseJson::figuresReadExactly()
{
    QFETCH(QByteArray, amount);
    QFETCH(QString, figure);
    QString error;
    // The amount is spliced in raw, so a text amount carries its own quotes and a number carries
    // none.
    const std::optional<CaseData> c = read(caseWith(R"("name": "x")").replace(R"("1000")", amount), &error);
    QVERIFY2(c, qPrintable(error));
    QCOMPARE(c->initialAmount, figure);
}

void TestCaseJson::refusesNamingTheField_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message"); // a fragment of it

    // The object is cut off after a comma, so the parse fails.
    QTest::newRow("not JSON") << QByteArray(R"({"amount": "1000",)") << "Le dossier JSON est mal formé";
    // Input that is only whitespace gets its own "empty" message, not the malformed one.
    QTest::newRow("nothing") << QByteArray("  \n") << "Le dossier JSON est vide.";
    QTest::newRow("an array") << QByteArray("[1]") << "doit être un objet";
    // Unknown keys are refused rather than ignored, so a typo cannot silently leave a field at its
    // default.
    QTest::newRow("misspelt key") << caseWith(R"("endDat": "01/01/2022")") << "Clé inconnue « endDat »";
    // Keys are English only; the French field name is unknown.
    QTest::newRow("French key") << caseWith(R"("montant": "1000")") << "Clé inconnue « montant »";
    QTest::newRow("no amount") << QByteArray(R"({"startDate": "01/01/2021", "rateTable": "bce"})")
                               << "Champ « amount » : obligatoire.";
    // The message shows what was wanted ("1234,56") and quotes back what was found.
    QTest::newRow("amount of words") << caseWith("").replace(R"("1000")", R"("mille")")
                                     << "Champ « amount » : nombre attendu (comme \"1234,56\"), trouvé « mille »";
    // A dot used as a thousands separator with a comma decimal is refused, although a dotted
    // decimal alone is accepted ("1234.56").
    QTest::newRow("amount with thousands dots") << caseWith("").replace(R"("1000")", R"("1.234,56")")
                                                << "Champ « amount » : nombre attendu";
    // A boolean in place of a figure is quoted back as « true ».
    QTest::newRow("amount as a boolean") << caseWith("").replace(R"("1000")", "true")
                                         << "Champ « amount » : nombre attendu (comme \"1234,56\"), trouvé « true »";
    // A JSON number of 17 digits is refused because it goes past the 15 digits a double holds
    // exactly. The same digits written as text would be read.
    QTest::newRow("number past a double's exact digits") << caseWith("").replace(R"("1000")", "12345678901234567")
                                                        << "Champ « amount » : nombre de plus de 15 chiffres";
    // 1e300 fits a double but not the case's decimals, hence "trop grand".
    QTest::newRow("number beyond the decimals") << caseWith("").replace(R"("1000")", "1e300")
                                                << "Champ « amount » : nombre trop grand";
    QTest::newRow("ISO date") << caseWith("").replace("01/01/2021", "2021-01-01")
                              << "Champ « startDate » : date JJ/MM/AAAA attendue, trouvé « 2021-01-01 »";
    QTest::newRow("two-digit year") << caseWith("").replace("31/12/2021", "31/12/21")
                                    << "Champ « endDate » : date JJ/MM/AAAA attendue";
    QTest::newRow("a day that does not exist") << caseWith(R"("judgmentDate": "29/02/2021")")
                                               << "Champ « judgmentDate » : la date 29/02/2021 n'existe pas.";
    // A date given as a JSON number is refused and quoted back as its digits.
    QTest::newRow("date as a number") << caseWith(R"("capitalisationDate": 20210101)")
                                      << "Champ « capitalisationDate » : date JJ/MM/AAAA attendue, trouvé « 20210101 »";
    // With neither startDate nor a judgment or application date to default from, startDate is
    // reported as required.
    QTest::newRow("no start and no decision") << QByteArray(R"({"amount": "1000", "rateTable": "bce"})")
                                              << "Champ « startDate » : obligatoire";
    QTest::newRow("box as a text") << caseWith(R"("capitalisation": "oui")")
                                   << "Champ « capitalisation » : true ou false attendu, trouvé « oui »";
    // The integer 1 is not taken as true; only JSON booleans fill a box.
    QTest::newRow("box as 1") << caseWith(R"("l211": 1)") << "Champ « l211 » : true ou false attendu";
    QTest::newRow("name as a number") << caseWith(R"("name": 12)") << "Champ « name » : texte attendu";
    // Removes the rateTable member together with its leading comma, so the JSON stays well formed.
    QTest::newRow("no table") << caseWith("").replace(R"(, "rateTable": "particuliers")", "")
                              << "Champ « rateTable » : obligatoire";
    // Table names are case-sensitive: "Particuliers" is not "particuliers".
    QTest::newRow("unknown table") << caseWith("").replace("particuliers", "Particuliers")
                                   << "Champ « rateTable » : table inconnue « Particuliers »";
    QTest::newRow("own table not in the data folder") << caseWith("").replace("particuliers", "Taux3Italie.txt")
                                                      << "table inconnue « Taux3Italie.txt »";
    // A majorationDate is refused unless majorationPoints is also given.
    QTest::newRow("majoration date without points") << caseWith(R"("majorationDate": "01/06/2021")")
                                                    << "Champ « majorationDate » : donnée sans « majorationPoints »";
    QTest::newRow("payments as an object") << caseWith(R"("payments": {"date": "01/02/2021"})")
                                           << "Champ « payments » : liste de versements attendue";
    // Payments are numbered from 1 in messages, and each must be an object, not a text in the case
    // file's line form.
    QTest::newRow("payment as a text") << caseWith(R"("payments": ["01/02/2021;-100"])")
                                       << "Versement 1 : objet {\"date\": …, \"amount\": …} attendu";
    QTest::newRow("payment without a date") << caseWith(R"("payments": [{"date": "01/02/2021", "amount": 1}, {"amount": 100}])")
                                            << "Versement 2, champ « date » : obligatoire.";
    QTest::newRow("payment without an amount") << caseWith(R"("payments": [{"date": "01/02/2021"}])")
                                               << "Versement 1, champ « amount » : obligatoire.";
    // Amounts are always written positive; the kind sets the sign, as in readsEveryField.
    QTest::newRow("payment written negative, the grid's way")
        << caseWith(R"("payments": [{"date": "01/02/2021", "amount": "-100"}])")
        << "Versement 1, champ « amount » : montant supérieur à 0 attendu";
    QTest::newRow("payment of 0") << caseWith(R"("payments": [{"date": "01/02/2021", "amount": 0}])")
                                  << "Versement 1, champ « amount » : montant supérieur à 0 attendu";
    QTest::newRow("unknown kind") << caseWith(R"("payments": [{"date": "01/02/2021", "amount": 5, "kind": "frais"}])")
                                  << "Versement 1, champ « kind » : payment ou charge attendu, trouvé « frais »";
    // Inside a payment the unknown-key message is prefixed with the payment number and starts with
    // a lowercase "clé".
    QTest::newRow("misspelt payment key") << caseWith(R"("payments": [{"date": "01/02/2021", "montant": 5}])")
                                          << "Versement 1 : clé inconnue « montant »";
    // The base case has no judgment or application date, so no default majoration date can be
    // worked out from a decision.
    QTest::newRow("majoration points with no date to start from")
        << caseWith(R"("majorationPoints": "5")")
        << "Champ « majorationPoints » : donnés sans « majorationDate » ni date de décision";
    // Both zero and a negative multiplier fail the same greater-than-zero rule.
    QTest::newRow("multiplier of 0, which would multiply nothing") << caseWith(R"("multiplier": 0)")
                                                                   << "Champ « multiplier » : nombre supérieur à 0 attendu";
    QTest::newRow("negative multiplier") << caseWith(R"("multiplier": "-1")")
                                         << "Champ « multiplier » : nombre supérieur à 0 attendu";
    // l211 without a judgment date is refused and reported on judgmentDate, not on l211.
    QTest::newRow("L211-18 without its decision") << caseWith(R"("l211": true)")
                                                  << "Champ « judgmentDate » : obligatoire avec « l211 »";
    // The value is quoted as the number's own rendering: 1e20 is shown as « 1e+20 ».
    QTest::newRow("number past the decimals, shown as written") << caseWith("").replace(R"("1000")", "1e20")
                                                                << "Champ « amount » : nombre trop grand, trouvé « 1e+20 »";

    // What QJsonDocument would read without a word though the text says two things.
    QTest::newRow("a key twice, the first value lost") << caseWith(R"("amount": "20000")")
                                                       << "Champ « amount » : donné deux fois";
    // Even an empty second list counts as a repeat. The check is on the key, not on what the value
    // holds.
    QTest::newRow("payments twice, the first list lost")
        << caseWith(R"("payments": [{"date": "01/02/2021", "amount": 5}], "payments": [])")
        << "Champ « payments » : donné deux fois";
    QTest::newRow("one key in two spellings") << caseWith(R"("am\u006Funt": "2000")")
                                              << "Champ « amount » : donné deux fois";
    // A duplicate inside a payment is reported with that payment's number, here 2.
    QTest::newRow("a key twice in a payment")
        << caseWith(R"("payments": [{"date": "01/02/2021", "amount": 5}, {"date": "01/03/2021", "amount": 5, "amount": 7}])")
        << "Versement 2, champ « amount » : donné deux fois";
    // A control character left raw inside a string is refused and named by its code point.
    QTest::newRow("a raw tab in a text") << caseWith("\"name\": \"Dupont\tfils\"")
                                         << "Champ « name » : caractère de contrôle U+0009";
    QTest::newRow("a raw line break in a payment's label")
        << caseWith("\"payments\": [{\"date\": \"01/02/2021\", \"amount\": 5, \"label\": \"a\nb\"}]")
        << "Versement 1, champ « label » : caractère de contrôle U+000A";
    // After the one byte-order mark that is skipped, a second one is refused with its own message.
    QTest::newRow("two byte-order marks") << "\xEF\xBB\xBF\xEF\xBB\xBF" + caseWith("")
                                          << "deux marques d'ordre des octets";

    // A list past the grid's lines is refused where it passes them: what follows is never
    // read, and a text past any case's size is not read further either.
    QByteArray payments = R"("payments": [)";
    // Runs kMaxPayments + 1 times, since i goes from 0 to kMaxPayments inclusive. That is one
    // entry past the limit, each followed by a comma.
    for (int i = 0; i <= kMaxPayments; ++i)
        payments += R"({"date": "01/02/2021", "amount": 1}, )";
    // The trailing "and the rest" is not JSON, so the refusal must come from the count before the
    // parser reaches it.
    QTest::newRow("one payment more than the grid's lines, the rest unread")
        << caseWith(payments + "and the rest") << "Champ « payments » : plus de 950 éléments";
    // About kMaxCaseJsonBytes of "1," entries makes a text past the size limit. The expected
    // message is still the count limit, so the list is refused at its element limit before the
    // size is reached.
    QTest::newRow("past the size of any case, the list refused at its limit")
        << caseWith("\"payments\": [" + QByteArray("1,").repeated(kMaxCaseJsonBytes / 2))
        << "Champ « payments » : plus de 950 éléments";
    // A name of kMaxCaseJsonBytes bytes makes the whole text larger than the limit, which the
    // message gives as 16 Mo.
    QTest::newRow("past the size of any case")
        << caseWith("\"name\": \"" + QByteArray(kMaxCaseJsonBytes, 'x') + "\"") << "Le dossier JSON fait plus de 16 Mo";
    // A 200-character amount is quoted cut short with an ellipsis. The fragment is framed by « and
    // … », so the prefix kept must be exactly as long as the x's written here.
    QTest::newRow("a long text is cut in the message")
        << caseWith("").replace(R"("1000")", "\"" + QByteArray(200, 'x') + "\"")
        << "trouvé « xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx… »";
}

void TestCaseJson::refusesNamingTheField()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    QString error;
    // The read must fail, and the error must then hold the row's fragment.
    QVERIFY(!read(json, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
}

void TestCaseJson::rateTables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("countryIndex");
    QTest::addColumn<int>("rateChoice");
    // Each table name maps to a pair of country index and rate choice. The four French legal-rate
    // tables share country 0.
    QTest::newRow("professionnels") << "professionnels" << 0 << 1;
    QTest::newRow("particuliers") << "particuliers" << 0 << 2;
    QTest::newRow("bce") << "bce" << 0 << 3;
    QTest::newRow("bdf") << "bdf" << 0 << 4;
    QTest::newRow("belgique") << "belgique" << 1 << 0;
    // An own table is named by its file and takes country index 2 from kOwnTables.
    QTest::newRow("own table by its file") << "Taux2Suisse.txt" << 2 << 0;
}

// Each name both ways: read into the case's table, and written back from it.
void TestCaseJson::rateTables()
{
    QFETCH(QString, name);
    QFETCH(int, countryIndex);
    QFETCH(int, rateChoice);
    QString error;
    // Replaces the base's table name with the row's.
    const std::optional<CaseData> c = read(caseWith("").replace("particuliers", name.toUtf8()), &error);
    QVERIFY2(c, qPrintable(error));
    QCOMPARE(c->tableKind, test::storedKind(countryIndex, rateChoice));
    // The writer must give back the same name, in the exact form of a blank after the colon.
    QVERIFY(caseAsJson(*c, kOwnTables).contains("\"rateTable\": \"" + name.toUtf8() + "\""));
}

void TestCaseJson::caseFileThereAndBack_data()
{
    QTest::addColumn<QStringList>("lines");
    // Figures sit at positions 2, 7, 12 and 13 of the line lists (amount, majoration points and
    // the two table adjustments, as figuresPlain normalises them). Here the amount is written with
    // a thousands blank and the name holds a semicolon and quotes.
    QTest::newRow("legal rate: decision, majoration, capitalisation, payments and charges")
        << QStringList{"*", "SARL Exemple; contre \"Dupont\"", "15 000,00", "15/03/2021", "20/04/2021", "01/02/2020",
                       "31/12/2024", "5,00", " 1 ", " 1 ", " 1 ", " 0 ", "", "", "21/06/2021", "", " 0 ",
                       "15/06/2021;-2000;Acompte", "15/01/2022;-1500", "30/06/2023;350;Frais de signification"};
    QTest::newRow("own table, Ajouter and Multiplier par, L211-18")
        << QStringList{"*", "Suisse", "2500,5", "10/01/2022", "12/02/2022", "01/01/2022", "31/12/2023", "",
                       " 0 ", " 0 ", " 1 ", " 2 ", "1,25", "1,5", "", "31/12/2022", " 1 "};
    // The oldest layout has no leading "*" and fewer lines.
    QTest::newRow("oldest layout, no start date: the decision's") << QStringList{
        "Ancien", "1000", "15/03/2021", "", "31/12/2021", " 0 ", " 0 ", " 2 ", " 0 ", "01/05/2021;-100;Versement"};
    // The line "bad line" is dropped by parseCaseLines. This is why the round trip starts from the
    // parsed data, not from the raw lines.
    QTest::newRow("ECB, unreadable payment line left out")
        << QStringList{"*", "BCE", "1000", "", "", "01/01/2021", "31/12/2021", "", " 0 ", " 0 ", " 3 ", " 0 ",
                       "", "", "", "", " 0 ", "bad line", "01/06/2021;-100"};
}

// A case file as JSON reads back into the case it was, as its file would save it, and
// writes the same JSON again.
void TestCaseJson::caseFileThereAndBack()
{
    QFETCH(QStringList, lines);
    // Only the parsed CaseData is kept, so anything the file parse drops never reaches the JSON.
    const CaseData original = parseCaseLines(lines).data;
    const QByteArray json = caseAsJson(original, kOwnTables);
    QString error;
    const std::optional<CaseData> back = read(json, &error);
    // On failure, the message carries the written JSON along with the error.
    QVERIFY2(back, qPrintable(error + QLatin1Char('\n') + QString::fromUtf8(json)));
    // Writing the case read back gives byte-identical JSON, so reading keeps everything the writer
    // puts out.
    QCOMPARE(caseAsJson(*back, kOwnTables), json);

    // The figures take their plain form ("15 000,00" is "15000"), each the same number.
    auto figuresPlain = [](QStringList fileLines) {
        // Takes the list by value and normalises only the figure positions 2, 7, 12 and 13, each
        // when non-empty. "15 000,00" and "15000" then compare equal.
        for (int i : {2, 7, 12, 13})
            if (!fileLines[i].isEmpty())
                fileLines[i] = leadingDecimalFrench(fileLines[i]).toFrench();
        return fileLines;
    };
    // Once figures are normalised, the case files saved from the original and from the JSON trip
    // must match line for line.
    QCOMPARE(figuresPlain(caseFileLines(*back)), figuresPlain(caseFileLines(original)));
}

// A GUI-less application is enough, as nothing here opens a window.
QTEST_GUILESS_MAIN(TestCaseJson)
#include "test_casejson.moc"

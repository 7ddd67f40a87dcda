/*
 * Tests the case-file functions for naming, writing, reading, converting and upgrading: the stored
 * file name, the exact lines written, round trips through disk, older layouts against their
 * current fixtures, upgrades in place, the Vrai/Faux conversion, a misread rate, majoration and
 * start-date defaults, and refusal of bad input. The helpers in the anonymous namespace build one
 * full sample case and one current-layout header, so each test changes only the field it checks.
 * Each data-driven test pairs a _data slot that fills columns with a slot that fetches them, and
 * QtTest runs that slot once per row. Fixtures are read from MORATIX_TEST_DATA/cases, and every
 * test that writes does so inside a QTemporaryDir.
 */
#include "core/casefiles/casefilereader.h"
#include "core/casefiles/casefilewriter.h"
#include "core/casefiles/caselayoutupgrade.h"
#include "core/common/date.h"

#include "support/filebytes.h"
#include "support/samplecase.h"
#include "support/testvalues.h"

#include <QtTest>

using namespace moratix;
using moratix::test::bytesOf;
using moratix::test::writeBytes;

namespace {

// The trailing slash lets tests append a fixture stem and suffix directly, as in kFixtures +
// "nol211" + "_old.dos".
const QString kFixtures = QStringLiteral(MORATIX_TEST_DATA "/cases/");

// Takes day, month and year in the order the fixtures write dates, and reorders them for
// Date::fromYmd, so day(15, 3, 2021) is 15 March 2021.
Date day(int d, int m, int y) { return Date::fromYmd(y, m, d); }

// A current-layout header with the fields the majoration and start-date rules look at.
QStringList currentHeader(const QString &judgment, const QString &application,
                          const QString &start, const QString &rate, const QString &majorationDate)
{
    // Seventeen lines in current-layout order: marker, name, initial amount, judgment and
    // application dates, start and end dates, majoration rate, the anatocisme, affectation,
    // rate-choice and country lines, the added rate and multiplier (blank), majoration date,
    // capitalisation date (blank) and the L211 line. No payment line follows, so the reader sees a
    // case without payments.
    return {QStringLiteral("*"), QStringLiteral("Test"), QStringLiteral("1000,00"), judgment,
            application, start, QStringLiteral("31/12/2023"), rate, QStringLiteral(" 1 "),
            QStringLiteral(" 1 "), QStringLiteral(" 1 "), QStringLiteral(" 0 "), QString(),
            QString(), majorationDate, QString(), QStringLiteral(" 0 ")};
}

// Field by field, so that a failure names the field that differs.
void compareCases(const CaseData &a, const CaseData &b)
{
    // A failing QCOMPARE returns only from this helper, not from the calling test, so callers that
    // go on afterwards must check QTest::currentTestFailed themselves.
    QCOMPARE(a.name, b.name);
    QCOMPARE(a.initialAmount, b.initialAmount);
    QCOMPARE(a.judgmentDate, b.judgmentDate);
    QCOMPARE(a.applicationDate, b.applicationDate);
    QCOMPARE(a.startDate, b.startDate);
    QCOMPARE(a.endDate, b.endDate);
    QCOMPARE(a.majorationRate, b.majorationRate);
    QCOMPARE(a.majorationDate, b.majorationDate);
    QCOMPARE(a.capitalisationDate, b.capitalisationDate);
    QCOMPARE(a.ratePlus, b.ratePlus);
    QCOMPARE(a.rateTimes, b.rateTimes);
    QCOMPARE(a.anatocisme, b.anatocisme);
    QCOMPARE(a.affectation, b.affectation);
    QCOMPARE(a.l211, b.l211);
    QCOMPARE(a.tableKind, b.tableKind);
    // Sizes are compared first, and a mismatch returns from the helper, so the loop never indexes
    // past the end of the shorter list.
    QCOMPARE(a.payments.size(), b.payments.size());
    for (std::size_t i = 0; i < a.payments.size(); ++i) {
        QCOMPARE(a.payments[i].date, b.payments[i].date);
        QCOMPARE(a.payments[i].amount, b.payments[i].amount);
        QCOMPARE(a.payments[i].label, b.payments[i].label);
    }
}

CaseData sampleCase()
{
    CaseData c = test::sampleCase(QStringLiteral("Me Dupré & fils"), QStringLiteral("15 000,00"),
                                  QStringLiteral("01/01/2019"), QStringLiteral("31/12/2022"),
                                  RateTableKind::individuals());
    c.judgmentDate = QStringLiteral("15/01/2020");
    c.applicationDate = QStringLiteral("01/02/2020");
    c.majorationRate = QStringLiteral("5,00");
    c.majorationDate = QStringLiteral("02/04/2020");
    c.capitalisationDate = QStringLiteral("31/12/2020");
    c.ratePlus = QStringLiteral("1,5");
    // Both set so that their lines are written as " 1 " rather than " 0 ", which writtenLines
    // checks.
    c.anatocisme = true;
    c.l211 = true;
    // Each entry covers one case the writer handles specially: a plain amount with no label, a
    // dateless entry and a zero amount (both left out on writing), a comma inside a label, and a
    // CR LF inside a label.
    c.payments = {{day(15, 3, 2021), test::dec(-1000.0), QString()},
                  {Date{}, test::dec(-50.0), QStringLiteral("sans date")},
                  {day(20, 4, 2021), test::dec(0.0), QStringLiteral("montant nul")},
                  {day(1, 6, 2021), test::dec(500.5), QStringLiteral("Frais, huissier")},
                  {day(2, 7, 2021), test::dec(-1.25), QStringLiteral("ligne\r\ncoupée")}};
    return c;
}

} // namespace

// QtTest runs each private slot as a test function and feeds slot X the rows built by X_data.
class TestCaseFiles : public QObject {
    Q_OBJECT

private slots:
    void storedName_data();
    void storedName();
    void saveNeverLeavesTheCasesFolder();
    void writtenLines();
    void marketRatesBlankTheJudgmentFields_data();
    void marketRatesBlankTheJudgmentFields();
    void roundTrip_data();
    void roundTrip();
    void olderLayoutsReadAsTheirCurrentCopy_data();
    void olderLayoutsReadAsTheirCurrentCopy();
    void upgradeOnDisk_data();
    void upgradeOnDisk();
    void convertsOldCaseFile_data();
    void convertsOldCaseFile();
    void upgradesCaseFile_data();
    void upgradesCaseFile();
    void rateWithoutCommaShiftsTheFields();
    void majorationAndStartDefaults_data();
    void majorationAndStartDefaults();
    void badInput_data();
    void badInput();
    void amountsThatAreNoNumber_data();
    void amountsThatAreNoNumber();
};

// Together the rows pin the rule: every character of the stem other than a letter or digit,
// accented letters included, becomes an underscore, and the suffix becomes ".dos"; only the exact
// name "temp.txt" passes unchanged, and a stem equal to Temp in any letter case gets a leading
// underscore.
void TestCaseFiles::storedName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blanks, accent and ampersand become underscores")
        << QStringLiteral("Me Dupré & fils.dos") << QStringLiteral("Me_Dupr____fils.dos");
    QTest::newRow("letters and digits only are unchanged")
        << QStringLiteral("Dupont2024.dos") << QStringLiteral("Dupont2024.dos");
    QTest::newRow("the comparison file keeps its name")
        << QStringLiteral("temp.txt") << QStringLiteral("temp.txt");
    QTest::newRow("only the exact comparison name is spared")
        << QStringLiteral("Temp.txt") << QStringLiteral("_Temp.dos");
    QTest::newRow("a case named Temp is not the earlier working copy")
        << QStringLiteral("Temp.dos") << QStringLiteral("_Temp.dos");
    QTest::newRow("nor in another letter case")
        << QStringLiteral("tEMP.dos") << QStringLiteral("_tEMP.dos");
    QTest::newRow("a name beginning with Temp is kept")
        << QStringLiteral("Templier SARL.dos") << QStringLiteral("Templier_SARL.dos");
    // The last dot marks the suffix, so "../a\b/c.d" becomes "___a_b_c_d": three underscores for
    // "../", then one each for the backslash, the slash and the inner dot.
    QTest::newRow("separators and dots are flattened")
        << QStringLiteral("../a\\b/c.d.dos") << QStringLiteral("___a_b_c_d.dos");
}

void TestCaseFiles::storedName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, stored);
    QCOMPARE(storedCaseFileName(fileName), stored);
}

// Checks that a save goes only into the given folder: an empty name is refused and writes nothing,
// a name that climbs upward is flattened into a file inside the folder, and a missing folder makes
// the save fail.
void TestCaseFiles::saveNeverLeavesTheCasesFolder()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir(root.path()).mkdir(QStringLiteral("cases"));
    const QString cases = root.filePath(QStringLiteral("cases"));

    QVERIFY(!saveCaseFile(cases, QString(), sampleCase()));
    QVERIFY(QDir(cases).isEmpty());

    QVERIFY(saveCaseFile(cases, QStringLiteral("../../evil.dos"), sampleCase()));
    // "../../" is six characters, hence six underscores, and the parent folder receives no file.
    QCOMPARE(QDir(cases).entryList(QDir::Files), QStringList{QStringLiteral("______evil.dos")});
    QCOMPARE(QDir(root.path()).entryList(QDir::Files), QStringList());

    QVERIFY(!saveCaseFile(root.filePath(QStringLiteral("missing")), QStringLiteral("a.dos"), sampleCase()));

    QVERIFY(writeWorkingCopy(cases, sampleCase()));
    // The working copy is written under its fixed name beside the saved case; QDir lists both by
    // name.
    QCOMPARE(QDir(cases).entryList(QDir::Files), (QStringList{QStringLiteral("______evil.dos"), kWorkingCopyName}));
}

// The expected list is the sample case's seventeen header lines followed by its payments. Amounts
// use a decimal comma and drop a zero fraction (-1000.0 gives "-1000"), an empty label adds no
// third field, and the CR and the LF in a label each become one space.
void TestCaseFiles::writtenLines()
{
    const QStringList expected = {
        QStringLiteral("*"), QStringLiteral("Me Dupré & fils"), QStringLiteral("15 000,00"),
        QStringLiteral("15/01/2020"), QStringLiteral("01/02/2020"), QStringLiteral("01/01/2019"),
        QStringLiteral("31/12/2022"), QStringLiteral("5,00"), QStringLiteral(" 1 "),
        QStringLiteral(" 0 "), QStringLiteral(" 2 "), QStringLiteral(" 0 "),
        QStringLiteral("1,5"), QString(), QStringLiteral("02/04/2020"),
        QStringLiteral("31/12/2020"), QStringLiteral(" 1 "),
        // The dateless and the zero entries are not written; the next one moves up. A comma
        // in a label is written as the point it reads back as.
        QStringLiteral("15/03/2021;-1000"), QStringLiteral("01/06/2021;500,5;Frais. huissier"),
        QStringLiteral("02/07/2021;-1,25;ligne  coupée")};
    QCOMPARE(caseFileLines(sampleCase()), expected);
}

// Rows 3 and 4 are the choices whose stored case blanks the judgment fields; row 2 keeps them. The
// choice itself is always written at index 10 as " N ".
void TestCaseFiles::marketRatesBlankTheJudgmentFields_data()
{
    QTest::addColumn<int>("rateChoice");
    QTest::addColumn<bool>("blanked");
    QTest::newRow("ECB") << 3 << true;
    QTest::newRow("Banque de France") << 4 << true;
    QTest::newRow("legal rate for individuals keeps them") << 2 << false;
}

void TestCaseFiles::marketRatesBlankTheJudgmentFields()
{
    QFETCH(int, rateChoice);
    QFETCH(bool, blanked);
    CaseData c = sampleCase();
    c.tableKind = test::storedKind(0, rateChoice);
    const QStringList lines = caseFileLines(c);
    QCOMPARE(lines[3].isEmpty(), blanked);
    QCOMPARE(lines[4].isEmpty(), blanked);
    QCOMPARE(lines[7].isEmpty(), blanked);
    QCOMPARE(lines[5], c.startDate);
    QCOMPARE(lines[10], QStringLiteral(" %1 ").arg(rateChoice));
}

// Each name tests one hazard: characters the stored name replaces, a semicolon (the separator of
// payment fields), and "Vrai", which the old-layout conversion would read as a check box if it sat
// elsewhere.
void TestCaseFiles::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("storedAs");
    QTest::newRow("accents and ampersand") << QStringLiteral("Me Dupré & fils")
                                           << QStringLiteral("Me_Dupr____fils.dos");
    QTest::newRow("semicolon in the name") << QStringLiteral("Dupont; Durand")
                                           << QStringLiteral("Dupont__Durand.dos");
    QTest::newRow("name that an old layout used as a check box") << QStringLiteral("Vrai")
                                                                 << QStringLiteral("Vrai.dos");
}

void TestCaseFiles::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, storedAs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CaseData c = sampleCase();
    c.name = name;
    QVERIFY(saveCaseFile(dir.path(), name + QStringLiteral(".dos"), c));
    const QString path = dir.filePath(storedAs);
    const QByteArray written = bytesOf(path);
    // Comparing against toLatin1 shows that the name is written as Latin-1 bytes, an accented
    // letter being one byte, with CR LF line ends.
    QVERIFY(written.startsWith("*\r\n" + name.toLatin1() + "\r\n"));

    // The second argument asks for an upgrade; a file just written in the current layout must come
    // back without warnings and with its bytes unchanged.
    const std::optional<CaseReadResult> read = readCaseFile(path, true);
    QVERIFY(read);
    QCOMPARE(read->warnings, QStringList());
    QCOMPARE(bytesOf(path), written);

    // What the reader gives back is what the writer wrote: the dateless and zero entries are gone
    // and the labels carry the point and the spaces.
    CaseData expected = c;
    expected.payments = {{day(15, 3, 2021), test::dec(-1000.0), QString()},
                         {day(1, 6, 2021), test::dec(500.5), QStringLiteral("Frais. huissier")},
                         {day(2, 7, 2021), test::dec(-1.25), QStringLiteral("ligne  coupée")}};
    compareCases(read->data, expected);
}

// Each fixture stem has an _old.dos in an older layout and a _current.dos holding the same case in
// the current layout; both are read without upgrade and must agree field by field.
void TestCaseFiles::olderLayoutsReadAsTheirCurrentCopy_data()
{
    QTest::addColumn<QString>("oldFile");
    // What each layout has to get right, so that both files cannot agree by being wrong.
    QTest::addColumn<QString>("startDate");
    QTest::addColumn<bool>("anatocisme");
    QTest::addColumn<bool>("affectation");
    QTest::addColumn<QString>("majorationDate");
    QTest::addColumn<int>("payments");

    QTest::newRow("check boxes as Vrai and Faux")
        << QStringLiteral("vraifaux") << QStringLiteral("01/09/2020") << true << false << QStringLiteral("11/06/2021") << 2;
    QTest::newRow("no start-date line: the application date")
        << QStringLiteral("nostar") << QStringLiteral("20/06/2019") << true << true << QStringLiteral("21/08/2019") << 2;
    QTest::newRow("no rate line: no majoration")
        << QStringLiteral("noratline") << QStringLiteral("01/03/2022") << false << true << QStringLiteral("") << 3;
    QTest::newRow("no L211 line")
        << QStringLiteral("nol211") << QStringLiteral("01/01/2020") << true << true << QStringLiteral("15/05/2020") << 2;
    QTest::newRow("no rate choice line: the judgment date")
        << QStringLiteral("noratechoice") << QStringLiteral("01/02/2018") << true << false << QStringLiteral("") << 2;
}

void TestCaseFiles::olderLayoutsReadAsTheirCurrentCopy()
{
    QFETCH(QString, oldFile);
    QFETCH(QString, startDate);
    QFETCH(bool, anatocisme);
    QFETCH(bool, affectation);
    QFETCH(QString, majorationDate);
    QFETCH(int, payments);

    const auto old = readCaseFile(kFixtures + oldFile + QStringLiteral("_old.dos"), false);
    const auto current = readCaseFile(kFixtures + oldFile + QStringLiteral("_current.dos"), false);
    QVERIFY(old && current);
    QCOMPARE(old->warnings, QStringList());
    QCOMPARE(current->warnings, QStringList());
    compareCases(old->data, current->data);
    // Stops the spot checks from piling further failures on top of the field that compareCases
    // already reported.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(current->data.startDate, startDate);
    QCOMPARE(current->data.anatocisme, anatocisme);
    QCOMPARE(current->data.affectation, affectation);
    QCOMPARE(current->data.majorationDate, majorationDate);
    QCOMPARE(int(current->data.payments.size()), payments);
}

// Each row copies a fixture into a temporary folder, reads it, and compares the bytes left on disk
// with the named expected fixture.
void TestCaseFiles::upgradeOnDisk_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("upgrade");
    QTest::addColumn<QString>("expectedFile");
    QTest::addColumn<Date>("firstPayment");
    QTest::newRow("16 header lines gain the L211 line")
        << "nol211_old" << true << "nol211_current" << day(15, 6, 2020);
    QTest::newRow("without upgrade the file is not touched")
        << "nol211_old" << false << "nol211_old" << day(15, 6, 2020);
    QTest::newRow("a first payment on the 1st of a month leaves the file as it is")
        << "nol211_firstofmonth" << true << "nol211_firstofmonth" << day(1, 6, 2020);
    QTest::newRow("a current file keeps its bytes")
        << "nol211_current" << true << "nol211_current" << day(15, 6, 2020);
    QTest::newRow("a shorter header gets no stray line among its payments")
        << "noratline_old" << true << "noratline_old" << day(10, 10, 2023);
}

// The working copy written next to the case shows that an upgrade rewrites only the file being
// read, and the listing with hidden files shows that no temporary or backup file remains
// afterwards.
void TestCaseFiles::upgradeOnDisk()
{
    QFETCH(QString, fixture);
    QFETCH(bool, upgrade);
    QFETCH(QString, expectedFile);
    QFETCH(Date, firstPayment);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Cas.dos"));
    QVERIFY(QFile::copy(kFixtures + fixture + QStringLiteral(".dos"), path));
    // The working copy of the case being typed lives in the same folder.
    const QString workingCopy = dir.filePath(kWorkingCopyName);
    QVERIFY(writeBytes(workingCopy, "en cours\r\n"));

    const auto read = readCaseFile(path, upgrade);
    QVERIFY(read);
    QCOMPARE(read->warnings, QStringList());
    QCOMPARE(bytesOf(path), bytesOf(kFixtures + expectedFile + QStringLiteral(".dos")));
    QCOMPARE(bytesOf(workingCopy), QByteArray("en cours\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("Cas.dos"), kWorkingCopyName}));
    QVERIFY(!read->data.payments.empty());
    QCOMPARE(read->data.payments.front().date, firstPayment);
    // Every fixture here reads with l211 false, whether its L211 line was already there or has
    // just been inserted.
    QVERIFY(!read->data.l211);
}

// Exact whole lines "Vrai" and "Faux" become "1" and "2". The one exception is the first boolean
// line when the line right after it holds a positive number: in row two "Vrai" is followed by " 3
// " and becomes "0", while in row one the last "Vrai" before " 1 " is not the first boolean and
// becomes "1".
void TestCaseFiles::convertsOldCaseFile_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("converted");
    QTest::newRow("booleans become 1 and 2")
        << QStringList{"*", "n", "Vrai", "Faux", "Vrai", " 1 "}
        << QStringList{"*", "n", "1", "2", "1", " 1 "};
    QTest::newRow("the first boolean before a positive number becomes 0")
        << QStringList{"n", "100", "Vrai", " 3 ", "Faux", "Vrai"}
        << QStringList{"n", "100", "0", " 3 ", "2", "1"};
    QTest::newRow("only whole lines are booleans")
        << QStringList{"*", "n", "vrai", " Faux", "Faux;1"}
        << QStringList{"*", "n", "vrai", " Faux", "Faux;1"};
    // After the marker line comes the name, which is kept even when it reads "Vrai".
    QTest::newRow("a case named Vrai keeps its name")
        << QStringList{"*", "Vrai", "1000,00", "Faux", "Vrai"}
        << QStringList{"*", "Vrai", "1000,00", "2", "1"};
}

void TestCaseFiles::convertsOldCaseFile()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, converted);
    QCOMPARE(convertOldCaseFile(lines), converted);
}

// The 16-line header is currentHeader without its L211 line. The short header has eight header
// lines and ten payment lines, eighteen in all, so the upgrade must not count payment lines as
// header lines.
void TestCaseFiles::upgradesCaseFile_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("upgraded");
    QTest::addColumn<bool>("changed");
    QStringList header16 = currentHeader("", "", "01/01/2020", "", "");
    header16.removeLast();
    QTest::newRow("exactly 16 lines get the line appended")
        << header16 << (header16 + QStringList{" 0 "}) << true;
    QStringList shortHeader = {"n", "100", "", "", "31/12/2020", " 1 ", " 0 ", " 0 "};
    for (int i = 1; i <= 10; ++i)
        shortHeader << QStringLiteral("%1/03/2020;-10").arg(i + 10);
    QTest::newRow("payments of a shorter header stay together") << shortHeader << shortHeader << false;
    QTest::newRow("fewer than 16 lines are left alone")
        << header16.mid(0, 15) << header16.mid(0, 15) << false;
}

void TestCaseFiles::upgradesCaseFile()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, upgraded);
    QFETCH(bool, changed);
    // Starts at the opposite of the expected value, so the check fails if upgradeCaseFile never
    // sets the flag.
    bool inserted = !changed;
    QCOMPARE(upgradeCaseFile(lines, &inserted), upgraded);
    QCOMPARE(inserted, changed);
}

// A rate typed without a comma is taken for the anatocisme value of a file without a rate
// line: every later header field is read one line early.
void TestCaseFiles::rateWithoutCommaShiftsTheFields()
{
    QStringList lines = {"*", "Décalé", "1000,00", "", "", "01/01/2020", "31/12/2020", "5",
                         " 1 ", " 0 ", " 2 ", " 0 ", "", "", "", "31/12/2020", " 0 ",
                         "15/06/2020;-100"};
    const CaseReadResult r = parseCaseLines(lines);
    const CaseData &c = r.data;
    QCOMPARE(c.majorationRate, QString());
    QCOMPARE(c.anatocisme, false);  // "5"
    QCOMPARE(c.affectation, true);  // the anatocisme line
    QCOMPARE(c.tableKind, *RateTableKind::ownTable(2)); // the rate choice line
    QCOMPARE(c.ratePlus, QStringLiteral(" 0 ")); // the country line
    QCOMPARE(c.capitalisationDate, QString());
    QCOMPARE(c.l211, true);         // "31/12/2020" reads as 31
    // The real L211 line is left over as a first payment line that cannot be read.
    QCOMPARE(int(c.payments.size()), 2);
    QVERIFY(c.payments[0].date.isNull());
    QCOMPARE(c.payments[1].date, day(15, 6, 2020));
    QCOMPARE(c.payments[1].amount.toDouble(), -100.0);
    QCOMPARE(r.warnings, QStringList{QStringLiteral("Versement illisible (ligne 17) :  0 ")});
}

// The default majoration date is two months and one day after the application date, or the
// judgment date if no application date is given: 14/03/2020 gives 14/05/2020, plus one day
// 15/05/2020. From 31/12/2019 two months land on the end of February, 29/02/2020, and one more day
// gives 01/03/2020. An empty start date takes the same date.
void TestCaseFiles::majorationAndStartDefaults_data()
{
    QTest::addColumn<QString>("judgment");
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("majorationDate");
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<QString>("expectedRate");
    QTest::addColumn<QString>("expectedMajorationDate");

    QTest::newRow("two months and a day after the application date")
        << "14/02/2020" << "14/03/2020" << "" << "5,00" << ""
        << "14/03/2020" << "5,00" << "15/05/2020";
    QTest::newRow("after the judgment date, the month's end kept")
        << "31/12/2019" << "" << "" << "5,00" << ""
        << "31/12/2019" << "5,00" << "01/03/2020";
    QTest::newRow("a typed majoration date is kept")
        << "14/02/2020" << "" << "01/01/2020" << "3,5" << "10/10/2020"
        << "01/01/2020" << "3,5" << "10/10/2020";
    QTest::newRow("a zero rate empties the rate and the date")
        << "14/02/2020" << "" << "01/01/2020" << "0,00" << "10/10/2020"
        << "01/01/2020" << "" << "";
    QTest::newRow("no decision date, no default")
        << "" << "" << "01/01/2020" << "5,00" << ""
        << "01/01/2020" << "5,00" << "";
}

void TestCaseFiles::majorationAndStartDefaults()
{
    QFETCH(QString, judgment);
    QFETCH(QString, application);
    QFETCH(QString, start);
    QFETCH(QString, rate);
    QFETCH(QString, majorationDate);
    QFETCH(QString, expectedStart);
    QFETCH(QString, expectedRate);
    QFETCH(QString, expectedMajorationDate);
    const CaseReadResult r =
        parseCaseLines(currentHeader(judgment, application, start, rate, majorationDate));
    QCOMPARE(r.warnings, QStringList());
    QCOMPARE(r.data.startDate, expectedStart);
    QCOMPARE(r.data.majorationRate, expectedRate);
    QCOMPARE(r.data.majorationDate, expectedMajorationDate);
}

// An amount or a rate is one whole number, or the case is refused with the field named:
// read by its leading number, "15.000,00" was 15,00 and "abc" 0,00, and the case computed.
void TestCaseFiles::amountsThatAreNoNumber_data()
{
    // The list below is a valid current file of eighteen lines, a seventeen-line header and one
    // payment; each row replaces one line.
    QTest::addColumn<int>("line"); // the line of the file replaced, from 1
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty: read as it is

    QTest::newRow("an amount in French form") << 3 << "15 000,00" << "";
    QTest::newRow("an amount with a dot") << 3 << "15000.50" << "";
    QTest::newRow("thousands set off by dots")
        << 3 << "15.000,00" << "Montant initial illisible (ligne 3) : 15.000,00";
    QTest::newRow("letters after the digits") << 3 << "12abc" << "Montant initial illisible (ligne 3) : 12abc";
    QTest::newRow("letters only") << 3 << "abc" << "Montant initial illisible (ligne 3) : abc";
    QTest::newRow("a currency sign") << 3 << QString::fromUtf8("€ 15000")
                                     << QString::fromUtf8("Montant initial illisible (ligne 3) : € 15000");
    QTest::newRow("beyond what a decimal holds") << 3 << "1e20" << "Montant initial illisible (ligne 3) : 1e20";
    QTest::newRow("a majoration rate with letters")
        << 8 << "5,00 pts" << "Taux de majoration illisible (ligne 8) : 5,00 pts";
    QTest::newRow("a rate added with letters") << 13 << "1,5x" << QString::fromUtf8("Taux ajouté illisible (ligne 13) : 1,5x");
    QTest::newRow("a multiplier with letters") << 14 << "deux" << "Multiplicateur des taux illisible (ligne 14) : deux";
    QTest::newRow("a payment's amount with letters")
        << 18 << "15/06/2020;-500abc;Acompte" << "Montant de versement illisible (ligne 18) : 15/06/2020;-500abc;Acompte";
}

void TestCaseFiles::amountsThatAreNoNumber()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QStringList lines{"*", "X", "1000,00", "", "", "01/01/2020", "31/12/2020", "5,00", " 1 ", " 1 ", " 1 ",
                      " 0 ", "", "", "", "", " 0 ", "15/06/2020;-1;Acompte"};
    lines[line - 1] = text;
    const CaseReadResult read = parseCaseLines(lines);
    if (refusal.isEmpty()) {
        QCOMPARE(read.refusals, QStringList());
        QCOMPARE(read.data.initialAmount, text);
        return;
    }
    // A refusal is also reported among the warnings, so a reader who shows only the warnings still
    // sees it.
    QCOMPARE(read.refusals, QStringList{refusal});
    QVERIFY(read.warnings.contains(refusal));
}

// Each row writes raw bytes to a file and reads it with upgrade on; a result is returned even for
// refused content, with the reason in the first warning and the end date and payments left empty
// when the header cannot be read.
void TestCaseFiles::badInput_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<int>("payments");
    QTest::addColumn<QString>("firstWarning"); // empty: no warning expected

    const QByteArray header = "*\r\nX\r\n1000,00\r\n\r\n\r\n01/01/2020\r\n31/12/2020\r\n5,00\r\n"
                              " 1 \r\n 1 \r\n 1 \r\n 0 \r\n\r\n\r\n\r\n\r\n 0 \r\n";
    QByteArray many = header;
    for (int i = 0; i < 1000; ++i)
        many += "15/06/2020;-1\r\n";

    // sizeof binary - 1 below drops the NUL that the literal adds at its end while keeping the
    // NULs embedded in it.
    static const char binary[] = "\x00\xff;\x81\r\n\x8d\x8f\x90\x9d\n;;;\r\n\x00";
    // Warnings quote at most the first 40 characters of an overlong line, followed by this
    // ellipsis.
    const QString cut40 = QStringLiteral("…");

    QTest::newRow("empty file") << QByteArray() << "" << 0
                                << "Le fichier du dossier est vide.";
    QTest::newRow("binary bytes")
        << QByteArray(binary, sizeof binary - 1) << "" << 0
        << "Montant initial illisible (ligne 2) : ????";
    QTest::newRow("truncated after the amount") << QByteArray("*\r\nX\r\n1000,00\r\n") << "" << 0
        << "Le fichier du dossier est incomplet : il s'arrête après la ligne 3.";
    QTest::newRow("end date that does not exist")
        << QByteArray(header).replace("31/12/2020", "31/02/2020") << "" << 0
        << "Date d'échéance illisible (ligne 7) : 31/02/2020";
    QTest::newRow("100,000-character date line")
        << QByteArray(header).replace("31/12/2020", QByteArray(100000, '1')) << "" << 0
        << QStringLiteral("Date d'échéance illisible (ligne 7) : ") + QString(40, u'1') + cut40;
    // The unreadable line still counts as a payment entry, so the line after it makes two.
    QTest::newRow("100,000-character payment line")
        << header + QByteArray(100000, ';') + "\r\n16/06/2020;-5\r\n" << "31/12/2020" << 2
        << QStringLiteral("Date de versement illisible (ligne 18) : ") + QString(40, u';') + cut40;
    QTest::newRow("beyond 950 payment lines") << many << "31/12/2020" << 950
        << "Plus de 950 versements : les lignes à partir de la ligne 968 sont ignorées.";
    // A line holding only the marker stops the reading of payments, so the payment after it is not
    // read.
    QTest::newRow("a star line ends the payments")
        << header + "15/06/2020;-1\r\n*\r\n16/06/2020;-1\r\n" << "31/12/2020" << 1 << "";
    QTest::newRow("line feeds alone") << QByteArray(header).replace("\r\n", "\n") + "15/06/2020;-1\n"
                                      << "31/12/2020" << 1 << "";
}

void TestCaseFiles::badInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, endDate);
    QFETCH(int, payments);
    QFETCH(QString, firstWarning);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Cas.dos"));
    QVERIFY(writeBytes(path, content));
    const auto read = readCaseFile(path, true);
    QVERIFY(read);
    QCOMPARE(read->data.endDate, endDate);
    QCOMPARE(int(read->data.payments.size()), payments);
    if (firstWarning.isEmpty())
        QCOMPARE(read->warnings, QStringList());
    else
        QCOMPARE(read->warnings.value(0), firstWarning);

    // Only a path that cannot be read as a file gives no result: one that does not exist, or a
    // folder.
    QVERIFY(!readCaseFile(dir.filePath(QStringLiteral("absent.dos")), true));
    QVERIFY(!readCaseFile(dir.path(), true));
}

// A Q_OBJECT class defined in a .cpp needs its generated moc file included here; the macro builds
// a main without a GUI application.
QTEST_GUILESS_MAIN(TestCaseFiles)
#include "test_casefiles.moc"

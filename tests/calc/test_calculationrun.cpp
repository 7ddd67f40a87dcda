/*
 * Tests the calculation run and the helpers that decide the report layout and which case fields
 * count. Most tests build a CaseData, script the exact message or question the run must show with
 * ScriptedPrompts, and pin the date with a FixedClock. They then call runCaseCalculation through a
 * RunContext made by contextFor, require prompts.verify() to return an empty string, and check the
 * RunOutcome: completed, focus, progress, result lines, semester schedule and report template.
 * chooseReportTemplate and caseFieldsInUse are checked directly, without a run.
 */
#include "core/calc/calculationrun.h"
#include "core/calc/casedata.h"
#include "core/calc/fieldsinuse.h"
#include "core/calc/templatechoice.h"
#include "core/common/clock.h"
#include "support/samplecase.h"
#include "support/scriptedprompts.h"
#include "support/testvalues.h"

#include <QtTest>

using namespace moratix;
using moratix::test::ScriptedPrompts;
using moratix::test::storedKind;

namespace {

// Dialog title that mandatoryFields expects on the one prompt a refused field shows.
const QString kTitle = QStringLiteral("Calcul des Moratix");

// A case that passes every check, so each data row can break one field and the refusal it gets
// comes from that field alone.
CaseData plainCase()
{
    return test::sampleCase(QStringLiteral("Durand"), QStringLiteral("10 000,00"), QStringLiteral("01/01/2023"),
                            QStringLiteral("31/12/2023"));
}

// The working table as the window hands it, and an ECB table whose rate changes inside
// each half-year.
const RateTableReading kWorking = readRateTable({QStringLiteral("01/01/2023;4")});
// Nine months after 01/01/2023 the rate has changed twice, at 15/03 and 15/09, so whole half-years
// and individual changes give different interest lines.
const RateTableReading kEcb = readRateTable({QStringLiteral("01/01/2008;3"), QStringLiteral("15/03/2023;6"),
                                             QStringLiteral("15/09/2023;8")});

// Only the table's address goes into the context, so the table must outlive the run; kWorking is
// static, and a local table is declared before the run that uses it. Passing nullptr stands for a
// working table that could not be found.
RunContext contextFor(Prompts &prompts, const Clock &clock, const RateTableReading *rates = &kWorking)
{
    RunContext context(prompts, clock);
    context.rates = rates;
    return context;
}

// One "start rate" string per interest line, such as "01/01/2023 4", so a test can compare which
// rate periods the run used and in what order; lines of other kinds are skipped.
QStringList rates(const ResultStore &store)
{
    QStringList out;
    for (const ResultLine &l : store.lines)
        if (l.kind == KindInterest)
            out << formatDate(l.start) + QLatin1Char(' ') + QString::fromStdString(l.rate.toPlainString());
    return out;
}

} // namespace

// Lets CaseData be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(moratix::CaseData)

class TestCalculationRun : public QObject {
    Q_OBJECT
private slots:
    void mandatoryFields_data();
    void mandatoryFields();
    void ratesMadeNegativeAreRefused_data();
    void ratesMadeNegativeAreRefused();
    void progressSaysHowFarTheRunWent();
    void l211NeedsADate();
    void l211DateFollowsTheAnswer_data();
    void l211DateFollowsTheAnswer();
    void ecbSemesterQuestion();
    void missingWorkingTable();
    void templateChoice_data();
    void templateChoice();
    void dayByDayPeriodIsBounded_data();
    void dayByDayPeriodIsBounded();
    void hiddenFieldsLeftOut_data();
    void hiddenFieldsLeftOut();
};

// Each row gives a broken case, the exact text of the single message expected, its icon and the
// field the window should focus afterwards.
void TestCalculationRun::mandatoryFields_data()
{
    QTest::addColumn<CaseData>("caseData");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("focus");

    CaseData empty;
    // With every field empty only the amount message comes, so the run stops at the first refused
    // field and the amount is checked before the dates.
    QTest::newRow("all empty: only the amount is asked for")
        << empty << kAmountRequired << int(PromptIcon::Exclamation) << int(CaseField::InitialAmount);
    CaseData noStart = plainCase();
    noStart.startDate.clear();
    QTest::newRow("no start date") << noStart << kStartDateRequired << int(PromptIcon::Exclamation)
                                   << int(CaseField::StartDate);
    CaseData noEnd = plainCase();
    noEnd.endDate.clear();
    QTest::newRow("no end date") << noEnd << kEndDateRequired << int(PromptIcon::Exclamation)
                                 << int(CaseField::EndDate);
    CaseData badDate = plainCase();
    badDate.endDate = QStringLiteral("31/02/2023");
    // 31/02/2023 has the right shape but is no calendar day; it is refused as a bad format,
    // focused on the end date.
    QTest::newRow("a date that does not exist") << badDate << kBadDateFormat
                                                << int(PromptIcon::Exclamation) << int(CaseField::EndDate);
    CaseData reversed = plainCase();
    reversed.endDate = QStringLiteral("31/12/2022");
    // The one row whose icon is Critical rather than Exclamation.
    QTest::newRow("end before start") << reversed << kEndBeforeStart << int(PromptIcon::Critical)
                                      << int(CaseField::EndDate);
    // Read by their leading numbers, these were computed as 1,20 and 4 %.
    CaseData wordAmount = plainCase();
    wordAmount.initialAmount = QStringLiteral("1,2,3");
    QTest::newRow("an amount that is no number")
        << wordAmount << QStringLiteral("« Montant initial » n'accepte qu'un nombre : « 1,2,3 » n'en est pas un.")
        << int(PromptIcon::Exclamation) << int(CaseField::InitialAmount);
    CaseData wordMajoration = plainCase();
    wordMajoration.majorationRate = QStringLiteral("4 points");
    QTest::newRow("a majoration rate that is no number")
        << wordMajoration
        << QStringLiteral("« Taux de majoration » n'accepte qu'un nombre : « 4 points » n'en est pas un.")
        << int(PromptIcon::Exclamation) << int(CaseField::MajorationRate);
    // Each half of a payment line without the other: left out, or a supplement of 0,00
    // cutting the interest in two. Line 2 is the one counted, after a whole line 1.
    const PaymentLine whole{test::dmy("01/03/2023"), Decimal(-500), QStringLiteral("Acompte")};
    CaseData undated = plainCase();
    undated.payments = {whole, PaymentLine{Date{}, Decimal(-300), QStringLiteral("Acompte")}};
    // The message names the payment line by its position, here 2. CaseField::None is expected
    // because a payment line is not one of the focusable case fields.
    QTest::newRow("a payment without a date") << undated << undatedPaymentText(2) << int(PromptIcon::Exclamation)
                                              << int(CaseField::None);
    CaseData amountless = plainCase();
    amountless.payments = {whole, PaymentLine{test::dmy("15/06/2023"), Decimal(), QString()}};
    QTest::newRow("a payment without an amount")
        << amountless << QStringLiteral("La ligne 2 des versements a une date mais pas de montant.")
        << int(PromptIcon::Exclamation) << int(CaseField::None);
    // Read by their leading digits, these added 15 points to every rate or multiplied by 2.
    CaseData datePlus = plainCase();
    datePlus.ratePlus = QStringLiteral("15/06/2022");
    // Ajouter and Multiplier par are refused with focus CaseField::None, like the payment lines.
    QTest::newRow("a date in Ajouter")
        << datePlus << QStringLiteral("« Ajouter » n'accepte qu'un nombre : « 15/06/2022 » n'en est pas un.")
        << int(PromptIcon::Exclamation) << int(CaseField::None);
    CaseData wordTimes = plainCase();
    wordTimes.rateTimes = QStringLiteral("2 fois");
    QTest::newRow("words in Multiplier par")
        << wordTimes << QStringLiteral("« Multiplier par » n'accepte qu'un nombre : « 2 fois » n'en est pas un.")
        << int(PromptIcon::Exclamation) << int(CaseField::None);
}

// The table is one "date;rate" line per period, split on newlines. Worked rows: 4 - 5 = -1,00 is
// refused; 4 - 4 = 0 is accepted, so zero is allowed; (4 - 5) × 2 = -2,00 shows the points are
// added before the multiplication.
void TestCalculationRun::ratesMadeNegativeAreRefused_data()
{
    QTest::addColumn<QString>("plus");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    const QString refusal = QStringLiteral("Avec « Ajouter » et « Multiplier par », le taux du %1 au %2 devient "
                                           "négatif (%3 %) : le calcul n'est pas possible.");
    QTest::newRow("points below zero") << "-5" << "" << "01/01/2023;4"
                                       << refusal.arg("01/01/2023", "31/12/2023", "-1,00");
    // An empty message means no prompt is expected and the run must complete.
    QTest::newRow("points down to zero") << "-4" << "" << "01/01/2023;4" << "";
    QTest::newRow("multiplied after the points") << "-5" << "2" << "01/01/2023;4"
                                                 << refusal.arg("01/01/2023", "31/12/2023", "-2,00");
    // Only the 2,5 period goes below zero (2,5 - 3 = -0,50). It is reported as 01/07/2023 to
    // 31/12/2023, which is the case end and not the day before the next table rate on 01/01/2024.
    QTest::newRow("only the period that goes below")
        << "-3" << "" << "01/01/2023;4\n01/07/2023;2,5\n01/01/2024;5"
        << refusal.arg("01/07/2023", "31/12/2023", "-0,50");
    // 1 - 3 would be negative, but that period ends before the case starts on 01/01/2023, so it is
    // not checked.
    QTest::newRow("a period before the calculation") << "-3" << "" << "01/01/2022;1\n01/01/2023;4" << "";
    // -2 + 1 stays negative, yet the run completes: a rate that is already negative in the table
    // is not refused here.
    QTest::newRow("negative in the table already") << "1" << "" << "01/01/2023;-2" << "";
}

// A negative rate gave interest of 0,00 that passed for a statement.
void TestCalculationRun::ratesMadeNegativeAreRefused()
{
    QFETCH(QString, plus);
    QFETCH(QString, times);
    QFETCH(QString, table);
    QFETCH(QString, message);
    CaseData c = plainCase();
    c.ratePlus = plus;
    c.rateTimes = times;
    const RateTableReading rates = readRateTable(table.split(QStringLiteral("\n")));
    ScriptedPrompts prompts;
    // With no expectation scripted, the row asserts that the run shows no prompt at all.
    if (!message.isEmpty())
        prompts.expectMessage(message, PromptIcon::Exclamation);
    // A fixed today keeps the outcome independent of the day the test is run.
    FixedClock clock(Date::fromYmd(2024, 1, 1));
    RunContext context = contextFor(prompts, clock, &rates);
    const RunOutcome outcome = runCaseCalculation(c, context);
    QCOMPARE(prompts.verify(), QString());
    // The run completes exactly when no refusal was expected.
    QCOMPARE(outcome.completed, message.isEmpty());
}

void TestCalculationRun::mandatoryFields()
{
    QFETCH(CaseData, caseData);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(int, focus);

    ScriptedPrompts prompts;
    prompts.expectMessage(message, PromptIcon(icon));
    FixedClock clock(Date::fromYmd(2024, 1, 1));
    RunContext context = contextFor(prompts, clock);
    const RunOutcome outcome = runCaseCalculation(caseData, context);
    QCOMPARE(prompts.verify(), QString());
    // Exactly one prompt was shown, and it carried the calculation title.
    QCOMPARE(prompts.titles(), QStringList{kTitle});
    QVERIFY(!outcome.completed);
    QCOMPARE(int(outcome.focus), focus);
    // A field refusal ends the run at the FieldRefused stage, which the window reads to decide
    // what to restore.
    QCOMPARE(outcome.progress, RunProgress::FieldRefused);
}

// The window leaves the working file by how far the run went (RateFrame::afterRun): the
// Banque de France table comes back after every run but one stopped for its L211-18 date.
void TestCalculationRun::progressSaysHowFarTheRunWent()
{
    // The same Banque de France case is run twice, once whole and once with the amount removed.
    for (const bool complete : {true, false}) {
        CaseData c = plainCase();
        c.tableKind = RateTableKind::banqueDeFrance();
        if (!complete)
            c.initialAmount.clear();
        ScriptedPrompts prompts;
        if (!complete)
            prompts.expectMessage(kAmountRequired, PromptIcon::Exclamation);
        FixedClock clock(Date::fromYmd(2024, 1, 1));
        RunContext context = contextFor(prompts, clock);
        const RunOutcome outcome = runCaseCalculation(c, context);
        QCOMPARE(prompts.verify(), QString());
        QCOMPARE(outcome.completed, complete);
        // A whole run reaches RatesTaken; the refused one stops at FieldRefused.
        QCOMPARE(outcome.progress, complete ? RunProgress::RatesTaken : RunProgress::FieldRefused);
        QVERIFY(!outcome.semesterSchedule);
        // The only interest line uses kWorking's single rate, 4 from 01/01/2023, so this run takes
        // the table handed in through the context.
        if (complete)
            QCOMPARE(rates(outcome.result), QStringList{"01/01/2023 4"});
    }
}

// With L211-18 set and no judgment or notification date, the run refuses before asking anything,
// focuses the judgment date and reports L211DateMissing.
void TestCalculationRun::l211NeedsADate()
{
    CaseData c = plainCase();
    c.l211 = true;
    c.tableKind = RateTableKind::banqueDeFrance();
    ScriptedPrompts prompts;
    prompts.expectMessage(kL211DateRequired, PromptIcon::Exclamation);
    FixedClock clock(Date::fromYmd(2024, 1, 1));
    RunContext context = contextFor(prompts, clock);
    const RunOutcome outcome = runCaseCalculation(c, context);
    QCOMPARE(prompts.verify(), QString());
    QCOMPARE(int(outcome.focus), int(CaseField::JudgmentDate));
    // The run ends at once: the working table is not replaced.
    QCOMPARE(outcome.progress, RunProgress::L211DateMissing);
}

// Each row gives both dates, the answer to the L211-18 question and the date the run must use.
void TestCalculationRun::l211DateFollowsTheAnswer_data()
{
    QTest::addColumn<QString>("judgment");
    QTest::addColumn<QString>("application");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("l211Date");

    // Yes picks the judgment date and no picks the notification date. When the picked date is
    // empty, the other one is used instead.
    QTest::newRow("yes takes the judgment") << "10/01/2023" << "20/01/2023" << true << "10/01/2023";
    QTest::newRow("no takes the notification") << "10/01/2023" << "20/01/2023" << false << "20/01/2023";
    QTest::newRow("yes without judgment takes the notification") << "" << "20/01/2023" << true << "20/01/2023";
    QTest::newRow("no without notification takes the judgment") << "10/01/2023" << "" << false << "10/01/2023";
}

void TestCalculationRun::l211DateFollowsTheAnswer()
{
    QFETCH(QString, judgment);
    QFETCH(QString, application);
    QFETCH(bool, answer);
    QFETCH(QString, l211Date);

    CaseData c = plainCase();
    c.l211 = true;
    c.judgmentDate = judgment;
    c.applicationDate = application;
    ScriptedPrompts prompts;
    // The question is scripted in every row, so it is asked even when one of the two dates is
    // empty.
    prompts.expectQuestion(kL211Question, answer);
    FixedClock clock(Date::fromYmd(2024, 1, 1));
    RunContext context = contextFor(prompts, clock);
    const RunOutcome outcome = runCaseCalculation(c, context);
    QCOMPARE(prompts.verify(), QString());
    QVERIFY(outcome.completed);
    QCOMPARE(formatDate(outcome.input.l211Date), l211Date);
    // An L211-18 run reports with layout 4 without letterhead, the same layout templateChoice
    // expects for L211-18 with the letterhead off.
    QCOMPARE(storedLayoutName(outcome.reportTemplate), QStringLiteral("MoratixSansEntete4"));
}

void TestCalculationRun::ecbSemesterQuestion()
{
    // Answering no keeps each ECB change; answering yes gives one line per half-year carrying the
    // rate in force at its start: 3 on 01/01/2023 and 6 on 01/07/2023.
    for (const bool semester : {false, true}) {
        CaseData c = plainCase();
        c.tableKind = RateTableKind::ecb();
        ScriptedPrompts prompts;
        prompts.expectQuestion(kSemesterQuestion, semester);
        // Today is 15/12/2023, inside the last half-year of the case.
        FixedClock clock(Date::fromYmd(2023, 12, 15));
        RunContext context = contextFor(prompts, clock, &kEcb);
        const RunOutcome outcome = runCaseCalculation(c, context);
        QCOMPARE(prompts.verify(), QString());
        const QStringList expected = semester
            ? QStringList{"01/01/2023 3", "01/07/2023 6"}
            : QStringList{"01/01/2023 3", "15/03/2023 6", "15/09/2023 8"};
        QCOMPARE(rates(outcome.result), expected);
        // The schedule the working file is to show: 30 half-years from 01/01/2009.
        QCOMPARE(outcome.semesterSchedule.has_value(), semester);
        if (semester)
            QCOMPARE(outcome.semesterSchedule->rows.size(), std::size_t(30));
        // The ECB layout without letterhead is chosen whatever the answer.
        QCOMPARE(storedLayoutName(outcome.reportTemplate), QStringLiteral("MoratixSansEntete3"));
    }
}

void TestCalculationRun::missingWorkingTable()
{
    ScriptedPrompts prompts;
    // A missing table shows this fixed text with no icon, and the run neither completes nor
    // reports the table as found.
    prompts.expectMessage(QStringLiteral("Fichier Taux.txt non trouvé"), PromptIcon::None);
    FixedClock clock(Date::fromYmd(2024, 1, 1));
    RunContext context = contextFor(prompts, clock, nullptr);
    const RunOutcome outcome = runCaseCalculation(plainCase(), context);
    QCOMPARE(prompts.verify(), QString());
    QVERIFY(!outcome.rateTableFound);
    QVERIFY(!outcome.completed);
}

// Country and rate choice are stored codes turned into a table kind by storedKind. The two layout
// columns are the names expected with the letterhead on and off; each differs only by
// "SansEntete".
void TestCalculationRun::templateChoice_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<int>("rateChoice");
    QTest::addColumn<bool>("l211");
    QTest::addColumn<QString>("withLetterhead");
    QTest::addColumn<QString>("without");

    QTest::newRow("France, professionals") << 0 << 1 << false << "Moratix" << "MoratixSansEntete";
    QTest::newRow("France, individuals") << 0 << 2 << false << "Moratix" << "MoratixSansEntete";
    QTest::newRow("France, ECB") << 0 << 3 << false << "Moratix3" << "MoratixSansEntete3";
    QTest::newRow("France, Banque de France") << 0 << 4 << false << "Moratix3" << "MoratixSansEntete3";
    // For France, L211-18 moves the layout to 4 whatever the rate choice.
    QTest::newRow("France, L211-18 wins") << 0 << 2 << true << "Moratix4" << "MoratixSansEntete4";
    // For Belgium, layout 2 is used even when L211-18 is set.
    QTest::newRow("Belgium, even with L211-18") << 1 << 0 << true << "Moratix2" << "MoratixSansEntete2";
    QTest::newRow("a user's table") << 2 << 0 << false << "Moratix3" << "MoratixSansEntete3";
}

void TestCalculationRun::templateChoice()
{
    QFETCH(int, country);
    QFETCH(int, rateChoice);
    QFETCH(bool, l211);
    QFETCH(QString, withLetterhead);
    QFETCH(QString, without);
    QCOMPARE(storedLayoutName(chooseReportTemplate(storedKind(country, rateChoice), l211, true)), withLetterhead);
    QCOMPARE(storedLayoutName(chooseReportTemplate(storedKind(country, rateChoice), l211, false)), without);
}


// Day by day, a case from 01/01/2000 may run to 31/12/2099 but not one day further. By periods it
// may run to the last day the calendar holds.
void TestCalculationRun::dayByDayPeriodIsBounded_data()
{
    QTest::addColumn<bool>("dayByDay");
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a century day by day") << true << "31/12/2099" << false;
    QTest::newRow("a day more day by day") << true << "01/01/2100" << true;
    QTest::newRow("to the end of the calendar by periods") << false << "31/12/9999" << false;
}

// A line per day: a period of centuries, which a damaged case file can hold, is refused
// before the lines are built rather than after minutes and gigabytes.
void TestCalculationRun::dayByDayPeriodIsBounded()
{
    QFETCH(bool, dayByDay);
    QFETCH(QString, endDate);
    QFETCH(bool, refused);

    CaseData c = plainCase();
    c.startDate = QStringLiteral("01/01/2000");
    c.endDate = endDate;
    ScriptedPrompts prompts;
    if (refused)
        prompts.expectMessage(kDailyPeriodTooLong, PromptIcon::Exclamation);
    FixedClock clock(Date::fromYmd(2024, 1, 1));
    RunContext context = contextFor(prompts, clock);
    // markerFlag is the setting that turns on one line per day.
    context.settings.markerFlag = dayByDay;
    const RunOutcome outcome = runCaseCalculation(c, context);
    QCOMPARE(prompts.verify(), QString());
    QCOMPARE(outcome.completed, !refused);
    // A refused period puts the focus on the end date. An accepted one must have built more than
    // one result line.
    if (refused)
        QCOMPARE(outcome.focus, CaseField::EndDate);
    else
        QVERIFY(outcome.result.lines.size() > 1);
}

// The kept column lists, in order, the judgment date, the notification date, the majoration rate
// and the majoration date expected after caseFieldsInUse; an empty string means the field is left
// out.
void TestCalculationRun::hiddenFieldsLeftOut_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("l211");
    QTest::addColumn<QStringList>("kept"); // judgment, application, majoration rate, majoration date
    const QStringList all{"15/03/2021", "20/04/2021", "5,00", "21/06/2021"};
    QTest::newRow("legal rate, professionals") << 0 << 1 << false << all;
    QTest::newRow("legal rate, individuals") << 0 << 2 << false << all;
    // With L211-18 the majoration fields are left out and both dates stay.
    QTest::newRow("legal rate, L211-18: no majoration")
        << 0 << 2 << true << QStringList{"15/03/2021", "20/04/2021", "", ""};
    QTest::newRow("ECB: no judgment") << 0 << 3 << false << QStringList{"", "", "", ""};
    QTest::newRow("Banque de France: no judgment")
        << 0 << 4 << false << QStringList{"", "", "", ""};
    QTest::newRow("Belgium: the judgment only")
        << 1 << 0 << false << QStringList{"15/03/2021", "", "", ""};
    QTest::newRow("a user's table: no judgment")
        << 2 << 0 << false << QStringList{"", "", "", ""};
    // Under L211-18 the judgment and notification dates are kept even for kinds that otherwise
    // drop them.
    QTest::newRow("ECB with L211-18: its decision and notification dates kept")
        << 0 << 3 << true << QStringList{"15/03/2021", "20/04/2021", "", ""};
    QTest::newRow("a user's table with L211-18: its dates kept")
        << 2 << 0 << true << QStringList{"15/03/2021", "20/04/2021", "", ""};
}

void TestCalculationRun::hiddenFieldsLeftOut()
{
    QFETCH(int, country);
    QFETCH(int, choice);
    QFETCH(bool, l211);
    QFETCH(QStringList, kept);
    // Every field is filled, so any field left out shows up as an empty string in the result.
    CaseData c;
    c.tableKind = storedKind(country, choice);
    c.l211 = l211;
    c.initialAmount = QStringLiteral("3 000,00");
    c.startDate = QStringLiteral("15/03/2021");
    c.endDate = QStringLiteral("31/12/2022");
    c.capitalisationDate = QStringLiteral("31/12/2021");
    c.judgmentDate = QStringLiteral("15/03/2021");
    c.applicationDate = QStringLiteral("20/04/2021");
    c.majorationRate = QStringLiteral("5,00");
    c.majorationDate = QStringLiteral("21/06/2021");
    const CaseData used = caseFieldsInUse(c);
    QCOMPARE((QStringList{used.judgmentDate, used.applicationDate, used.majorationRate, used.majorationDate}), kept);
    // Amount, start, end and capitalisation date pass through unchanged for every kind and L211-18
    // setting.
    QCOMPARE(used.initialAmount, c.initialAmount);
    QCOMPARE(used.startDate, c.startDate);
    QCOMPARE(used.endDate, c.endDate);
    QCOMPARE(used.capitalisationDate, c.capitalisationDate);
}

// Runs the tests without a GUI application. The moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCalculationRun)
#include "test_calculationrun.moc"

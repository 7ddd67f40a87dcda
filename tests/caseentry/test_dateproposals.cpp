/*
 * Tests the date helpers of case entry. isValidDate is checked on day, month, leap year and range.
 * The proposals for the start, majoration and capitalisation dates are checked next, then
 * fillDefaultMajorationDate, which writes a missing majoration date into a CaseData. Last comes
 * checkDateOrder, which compares the four dates and returns whether they pass, together with the
 * messages to show. Each test feeds dates as text in the dd/MM/yyyy form and compares text
 * results, where empty text means no date or no proposal.
 */
#include "core/calc/calculationrun.h"
#include "core/calc/casedata.h"
#include "core/calc/majorationdate.h"
#include "core/caseentry/dateproposals.h"
#include "core/common/datevalidity.h"

#include <QtTest>

using namespace moratix;

class TestDateProposals : public QObject {
    Q_OBJECT
private slots:
    void validDates_data();
    void validDates();
    void proposals();
    void majorationProposal_data();
    void majorationProposal();
    void defaultMajorationDate_data();
    void defaultMajorationDate();
    void capitalisationProposal_data();
    void capitalisationProposal();
    void dateOrder_data();
    void dateOrder();
};

void TestDateProposals::validDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("29/02/2000 (divisible by 400)") << "29/02/2000" << true;
    QTest::newRow("29/02/2096") << "29/02/2096" << true;
    QTest::newRow("29/02/2100 (century)") << "29/02/2100" << false;
    QTest::newRow("31/04/2010") << "31/04/2010" << false;
    QTest::newRow("15/13/2010") << "15/13/2010" << false;
    // These rows bound the accepted years: dates in 1979 and in 2101 are refused, while a day and
    // a month written with one digit are still read.
    QTest::newRow("01/01/1979, too early") << "01/01/1979" << false;
    QTest::newRow("01/01/2101, too late") << "01/01/2101" << false;
    QTest::newRow("1/2/2020, short form") << "1/2/2020" << true;
}

void TestDateProposals::validDates()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isValidDate(text), valid);
}

void TestDateProposals::proposals()
{
    // proposeStartDate keeps its first argument when it is set, otherwise falls back to the
    // second, and gives empty text when both are empty.
    QCOMPARE(proposeStartDate("20/01/2021", "10/01/2021"), QStringLiteral("20/01/2021"));
    QCOMPARE(proposeStartDate("", "10/01/2021"), QStringLiteral("10/01/2021"));
    QCOMPARE(proposeStartDate("", ""), QString());
    // Two months from 31/12/2009 end on 28/02/2010, and a day more is 01/03/2010.
    QCOMPARE(proposeMajorationDate("31/12/2009", "", "01/01/2009"), QStringLiteral("01/03/2010"));
    // A proposal is two months after the base date plus one day: 15/06/2009 goes to 15/08/2009,
    // then to 16/08/2009.
    QCOMPARE(proposeMajorationDate("", "", "15/06/2009"), QStringLiteral("16/08/2009"));
    QCOMPARE(proposeMajorationDate("", "", ""), QString());
}

// The field's tooltip says "2 mois après la date du jugement": the judgment date counts
// when there is no application date, and the start date only when there is neither.
void TestDateProposals::majorationProposal_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("judgment");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("proposal");

    // 20/04/2021 plus two months is 20/06/2021, and the day after is 21/06/2021; once an
    // application date is set, the judgment and start dates play no part.
    QTest::newRow("all three: the application date")
        << "20/04/2021" << "15/03/2021" << "01/02/2020" << "21/06/2021";
    QTest::newRow("application and start") << "20/04/2021" << "" << "01/02/2020" << "21/06/2021";
    QTest::newRow("judgment and start: the judgment date") << "" << "15/03/2021" << "01/02/2020" << "16/05/2021";
    // Two months from 30/12/2020 end on 28/02/2021.
    QTest::newRow("judgment alone, the month's end kept") << "" << "30/12/2020" << "" << "01/03/2021";
    // 01/02/2020 plus two months is 01/04/2020, and one day more gives 02/04/2020.
    QTest::newRow("start alone") << "" << "" << "01/02/2020" << "02/04/2020";
    QTest::newRow("none") << "" << "" << "" << "";
    // A judgment text that is not yet a whole date yields no proposal at all, rather than falling
    // back to the start date.
    QTest::newRow("a judgment date being typed proposes nothing") << "" << "15/03/" << "01/02/2020" << "";
}

void TestDateProposals::majorationProposal()
{
    QFETCH(QString, application);
    QFETCH(QString, judgment);
    QFETCH(QString, start);
    QFETCH(QString, proposal);
    QCOMPARE(proposeMajorationDate(application, judgment, start), proposal);
}

// What the case file reader and the window's run give a case with a majoration rate and
// no majoration date: the application date, else the judgment date, never the start date.
void TestDateProposals::defaultMajorationDate_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("judgment");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("majorationDate");

    QTest::newRow("after the application date") << "20/04/2021" << "15/03/2021" << "5,00" << "" << "21/06/2021";
    QTest::newRow("after the judgment date") << "" << "15/03/2021" << "5,00" << "" << "16/05/2021";
    QTest::newRow("neither: none, the start date does not count") << "" << "" << "5,00" << "" << "";
    QTest::newRow("a typed date is kept") << "" << "15/03/2021" << "5,00" << "01/09/2021" << "01/09/2021";
    QTest::newRow("no rate, no date") << "" << "15/03/2021" << "" << "" << "";
    // An empty rate and a rate of 0,00 both leave the majoration date empty.
    QTest::newRow("a rate of 0, no date") << "" << "15/03/2021" << "0,00" << "" << "";
    // Two months from 31/10/9999 reach 31/12/9999, and the day after would fall in the year 10000,
    // so no date is filled.
    QTest::newRow("no day left before the year 10000") << "" << "31/10/9999" << "5" << "" << "";
}

void TestDateProposals::defaultMajorationDate()
{
    QFETCH(QString, application);
    QFETCH(QString, judgment);
    QFETCH(QString, rate);
    QFETCH(QString, typed);
    QFETCH(QString, majorationDate);
    CaseData c;
    c.applicationDate = application;
    c.judgmentDate = judgment;
    // Every row sets the same start date, so the row with neither an application date nor a
    // judgment date shows that the start date is never used.
    c.startDate = QStringLiteral("01/02/2020");
    c.majorationRate = rate;
    c.majorationDate = typed;
    // The return value is true only when a new date was written, that is when the typed field was
    // empty and a date came out.
    QCOMPARE(fillDefaultMajorationDate(c), typed.isEmpty() && !majorationDate.isEmpty());
    QCOMPARE(c.majorationDate, majorationDate);
}

void TestDateProposals::capitalisationProposal_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<int>("anatocismeRule");
    QTest::addColumn<int>("capitaliserRule");
    QTest::addColumn<QString>("proposal");
    // The start date is fixed at 15/06/2009. The anatocisme rule picks the base: the start for 0,
    // the application date for 1. The capitaliser rule then gives 31 December of the base's year
    // for 0, or the same day a year later for 1.
    QTest::newRow("31 December of the start") << "" << 0 << 0 << "31/12/2009";
    QTest::newRow("a year after the start") << "" << 0 << 1 << "15/06/2010";
    QTest::newRow("31 December of the application") << "03/03/2011" << 1 << 0 << "31/12/2011";
    QTest::newRow("a year after the application") << "03/03/2011" << 1 << 1 << "03/03/2012";
    // With the application date as the base and none given, nothing is proposed, even though a
    // start date is there.
    QTest::newRow("from the application, but none") << "" << 1 << 1 << "";
}

void TestDateProposals::capitalisationProposal()
{
    QFETCH(QString, application);
    QFETCH(int, anatocismeRule);
    QFETCH(int, capitaliserRule);
    QFETCH(QString, proposal);
    QCOMPARE(proposeCapitalisationDate(application, "15/06/2009", anatocismeRule, capitaliserRule), proposal);
}

void TestDateProposals::dateOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("dates"); // start, end, majoration, capitalisation
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("messages");

    // Kind 1 compares the start and end dates only, and equal dates pass.
    QTest::newRow("same start and end pass") << 1 << QStringList{"10/05/2010", "10/05/2010", "", ""} << true
                                             << QStringList{};
    QTest::newRow("end before start") << 1 << QStringList{"10/05/2010", "09/05/2010", "", ""} << false
                                      << QStringList{kEndBeforeStart};
    QTest::newRow("one date missing: nothing compared") << 1 << QStringList{"10/05/2010", "", "", ""} << true
                                                        << QStringList{};
    // 31/02/2011 is not a real date, so the check fails but returns an empty list of messages.
    QTest::newRow("a bad date fails without a word") << 1 << QStringList{"10/05/2010", "31/02/2011", "", ""}
                                                     << false << QStringList{};
    // In this row the end date, 01/01/2009, also lies before the start, yet with kind 2 only the
    // two majoration messages come back, the one about the start first.
    QTest::newRow("majoration before start and after end: both said")
        << 2 << QStringList{"10/05/2010", "01/01/2009", "01/02/2010", ""} << false
        << QStringList{kMajorationBeforeStartMessage, kMajorationAfterEndMessage};
    QTest::newRow("majoration inside") << 2 << QStringList{"10/05/2010", "10/05/2012", "01/02/2011", ""} << true
                                       << QStringList{};
    // Kind 3 compares the capitalisation date with the start, here one day earlier, and the empty
    // end date is left out of the comparison.
    QTest::newRow("capitalisation before start") << 3 << QStringList{"10/05/2010", "", "", "09/05/2010"} << false
                                                 << QStringList{kCapitalisationBeforeStartMessage};
}

void TestDateProposals::dateOrder()
{
    QFETCH(int, kind);
    QFETCH(QStringList, dates);
    QFETCH(bool, ok);
    QFETCH(QStringList, messages);
    // The int column is cast to DateOrderCheck, and the list is unpacked in the order start, end,
    // majoration, capitalisation.
    const DateOrderResult r = checkDateOrder(DateOrderCheck(kind), {dates[0], dates[1], dates[2], dates[3]});
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.messages, messages);
}

QTEST_GUILESS_MAIN(TestDateProposals)
#include "test_dateproposals.moc"

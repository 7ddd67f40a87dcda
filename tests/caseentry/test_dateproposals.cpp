#include "caseentry/dateproposals.h"
#include "common/datevalidity.h"

#include <QtTest>

using namespace moratix;

class TestDateProposals : public QObject {
    Q_OBJECT
private slots:
    void validDates_data();
    void validDates();
    void proposals();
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
    QTest::newRow("01/01/1979, too early") << "01/01/1979" << false;
    QTest::newRow("01/01/2101, too late") << "01/01/2101" << false;
    QTest::newRow("1/2/2020, short form") << "1/2/2020" << true;
}

void TestDateProposals::validDates()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidDate(text), valid);
}

void TestDateProposals::proposals()
{
    QCOMPARE(proposeStartDate("20/01/2021", "10/01/2021"), QStringLiteral("20/01/2021"));
    QCOMPARE(proposeStartDate("", "10/01/2021"), QStringLiteral("10/01/2021"));
    QCOMPARE(proposeStartDate("", ""), QString());
    // Two months from 31/12/2009 end on 28/02/2010, and a day more is 01/03/2010.
    QCOMPARE(proposeMajorationDate("31/12/2009", "01/01/2009"), QStringLiteral("01/03/2010"));
    QCOMPARE(proposeMajorationDate("", "15/06/2009"), QStringLiteral("16/08/2009"));
    QCOMPARE(proposeMajorationDate("", ""), QString());
}

void TestDateProposals::capitalisationProposal_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<int>("anatocismeRule");
    QTest::addColumn<int>("capitaliserRule");
    QTest::addColumn<QString>("proposal");
    QTest::newRow("31 December of the start") << "" << 0 << 0 << "31/12/2009";
    QTest::newRow("a year after the start") << "" << 0 << 1 << "15/06/2010";
    QTest::newRow("31 December of the application") << "03/03/2011" << 1 << 0 << "31/12/2011";
    QTest::newRow("a year after the application") << "03/03/2011" << 1 << 1 << "03/03/2012";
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

    QTest::newRow("same start and end pass") << 1 << QStringList{"10/05/2010", "10/05/2010", "", ""} << true
                                             << QStringList{};
    QTest::newRow("end before start") << 1 << QStringList{"10/05/2010", "09/05/2010", "", ""} << false
                                      << QStringList{kEndBeforeStartMessage};
    QTest::newRow("one date missing: nothing compared") << 1 << QStringList{"10/05/2010", "", "", ""} << true
                                                        << QStringList{};
    QTest::newRow("a bad date fails without a word") << 1 << QStringList{"10/05/2010", "31/02/2011", "", ""}
                                                     << false << QStringList{};
    QTest::newRow("majoration before start and after end: both said")
        << 2 << QStringList{"10/05/2010", "01/01/2009", "01/02/2010", ""} << false
        << QStringList{kMajorationBeforeStartMessage, kMajorationAfterEndMessage};
    QTest::newRow("majoration inside") << 2 << QStringList{"10/05/2010", "10/05/2012", "01/02/2011", ""} << true
                                       << QStringList{};
    QTest::newRow("capitalisation before start") << 3 << QStringList{"10/05/2010", "", "", "09/05/2010"} << false
                                                 << QStringList{kCapitalisationBeforeStartMessage};
}

void TestDateProposals::dateOrder()
{
    QFETCH(int, kind);
    QFETCH(QStringList, dates);
    QFETCH(bool, ok);
    QFETCH(QStringList, messages);
    const DateOrderResult r = checkDateOrder(DateOrderCheck(kind), {dates[0], dates[1], dates[2], dates[3]});
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.messages, messages);
}

QTEST_GUILESS_MAIN(TestDateProposals)
#include "test_dateproposals.moc"

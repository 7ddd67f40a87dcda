#include "common/date.h"
#include "common/datevalidity.h"

#include <QtTest>

using namespace moratix;

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void epoch()
    {
        QCOMPARE(Date::fromYmd(1899, 12, 30).days, 0);
        QCOMPARE(Date::fromYmd(1900, 1, 1).days, 2);
        QCOMPARE(Date::fromYmd(2020, 1, 1).days, 43831);
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "test_dates.moc"

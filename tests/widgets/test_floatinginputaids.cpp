#include "window/widgets/datecalendar.h"
#include "window/widgets/floatinginputaids.h"
#include "window/widgets/keypad.h"

#include "support/testvalues.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace moratix;
using moratix::test::dmy;

namespace {

constexpr int kGap = 8;

// A window of 600 by 400 holding one field, placed where a case checks the aids' place.
struct Host {
    QWidget window;
    QLineEdit *field = nullptr;
    FloatingInputAids aids{&window};

    explicit Host(const QRect &fieldGeometry)
    {
        window.resize(600, 400);
        field = new QLineEdit(&window);
        field->setGeometry(fieldGeometry);
        window.show();
    }
};

} // namespace

class TestFloatingInputAids : public QObject {
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void areaOfTheSpot();
    void keepsItsNeighbourClear();
    void dayGoesToTheLastAsker();
    void keypadServesTheLastAsker();
    void calendarOpensOnTheCurrentDate();
};

enum class Side { Right, Left, Below, Above, AgainstRightEdge };

void TestFloatingInputAids::placement_data()
{
    QTest::addColumn<bool>("calendar");
    QTest::addColumn<QRect>("field");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("heldUp"); // against the window's bottom rather than level with the field

    const QRect topLeft(10, 20, 90, 22);
    const QRect nearRight(500, 20, 90, 22);
    const QRect low(10, 370, 90, 22);
    const QRect wide(10, 20, 580, 22);
    const QRect wideLow(10, 370, 580, 22);
    const QRect everywhere(10, 20, 580, 360);
    for (const bool calendar : {true, false}) {
        const char *aid = calendar ? "calendar" : "keypad";
        QTest::addRow("%s right of the field, level with it", aid)
            << calendar << topLeft << int(Side::Right) << false;
        QTest::addRow("%s left of a field with no room on its right", aid)
            << calendar << nearRight << int(Side::Left) << false;
        QTest::addRow("%s held up from the window's bottom", aid) << calendar << low << int(Side::Right) << true;
        QTest::addRow("%s below a field with room on neither side", aid)
            << calendar << wide << int(Side::Below) << false;
        QTest::addRow("%s above a field with room on no side nor below", aid)
            << calendar << wideLow << int(Side::Above) << false;
        QTest::addRow("%s over a field with room nowhere around", aid)
            << calendar << everywhere << int(Side::AgainstRightEdge) << false;
    }
}

// The aid stands beside the field, from its own size, and inside the window; with no room
// beside it, below or above it.
void TestFloatingInputAids::placement()
{
    QFETCH(bool, calendar);
    QFETCH(QRect, field);
    QFETCH(int, side);
    QFETCH(bool, heldUp);

    Host host(field);
    QWidget *aid = calendar ? static_cast<QWidget *>(host.aids.calendar()) : host.aids.keypad();
    if (calendar)
        host.aids.requestDate(host.field, std::nullopt, [](Date) {});
    else
        host.aids.requestFigure(host.field, [](const QString &) {});

    QVERIFY(aid->isVisible());
    if (calendar)
        QCOMPARE(aid->size(), aid->sizeHint());
    const int level = heldUp ? host.window.height() - aid->height() : field.top();
    QPoint expected;
    switch (Side(side)) {
    case Side::Right: expected = QPoint(field.right() + 1 + kGap, level); break;
    case Side::Left: expected = QPoint(field.left() - kGap - aid->width(), level); break;
    case Side::Below: expected = QPoint(field.left(), field.bottom() + 1 + kGap); break;
    case Side::Above: expected = QPoint(field.left(), field.top() - kGap - aid->height()); break;
    case Side::AgainstRightEdge: expected = QPoint(host.window.width() - aid->width(), level); break;
    }
    QCOMPARE(aid->pos(), expected);
    QVERIFY(host.window.rect().contains(aid->geometry()));
}

// A spot with an area: the aid stands beside the area, not beside the whole widget.
void TestFloatingInputAids::areaOfTheSpot()
{
    Host host(QRect(10, 20, 300, 200));
    host.aids.requestFigure(AidSpot(host.field, QRect(0, 50, 40, 22)), [](const QString &) {});
    QCOMPARE(host.aids.keypad()->pos(), QPoint(10 + 40 + kGap, 20 + 50));
}

// A spot that keeps a neighbour clear, as a cell its grid: the aid stands beside both.
void TestFloatingInputAids::keepsItsNeighbourClear()
{
    Host host(QRect(10, 20, 90, 22));
    auto *grid = new QWidget(&host.window);
    grid->setGeometry(100, 10, 200, 300);
    grid->show();
    host.aids.requestDate(AidSpot(host.field, QRect(), grid), std::nullopt, [](Date) {});
    QCOMPARE(host.aids.calendar()->pos(), QPoint(300 + kGap, 20));
    // No room right of the neighbour: left of the field.
    grid->setGeometry(400, 10, 180, 300);
    host.field->move(300, 20);
    host.aids.requestDate(AidSpot(host.field, QRect(), grid), std::nullopt, [](Date) {});
    QCOMPARE(host.aids.calendar()->pos(), QPoint(300 - kGap - host.aids.calendar()->width(), 20));
}

// A click on a day closes the calendar and goes to whoever asked last, once; an asker the
// calendar was taken from hears nothing, nor does anyone after the aids were closed.
void TestFloatingInputAids::dayGoesToTheLastAsker()
{
    Host host(QRect(10, 20, 90, 22));
    QStringList heard;
    host.aids.requestDate(host.field, std::nullopt, [&heard](Date d) { heard << "first " + formatDate(d); });
    host.aids.requestDate(host.field, std::nullopt, [&heard](Date d) { heard << "second " + formatDate(d); });
    QCOMPARE(host.aids.shownCalendar(), static_cast<QWidget *>(host.aids.calendar()));

    emit host.aids.calendar()->dateChosen(dmy("15/03/2021"));
    QCOMPARE(heard, QStringList{"second 15/03/2021"});
    QVERIFY(host.aids.calendar()->isHidden());
    QCOMPARE(host.aids.shownCalendar(), nullptr);
    emit host.aids.calendar()->dateChosen(dmy("16/03/2021"));
    QCOMPARE(heard.size(), 1);

    // An answer that asks again, as a refused day does, is served by its new request.
    host.aids.requestDate(host.field, std::nullopt, [&](Date d) {
        heard << "again " + formatDate(d);
        host.aids.requestDate(host.field, std::nullopt, [&heard](Date e) { heard << "then " + formatDate(e); });
    });
    emit host.aids.calendar()->dateChosen(dmy("17/03/2021"));
    QVERIFY(host.aids.calendar()->isVisible());
    emit host.aids.calendar()->dateChosen(dmy("18/03/2021"));
    QCOMPARE(heard.mid(1), (QStringList{"again 17/03/2021", "then 18/03/2021"}));

    host.aids.requestDate(host.field, std::nullopt, [&heard](Date) { heard << "closed"; });
    host.aids.hideAids();
    emit host.aids.calendar()->dateChosen(dmy("19/03/2021"));
    QVERIFY(!heard.contains("closed"));
}

// The keypad closes the calendar, opens with an empty display and stays for another figure;
// the calendar closes it in turn.
void TestFloatingInputAids::keypadServesTheLastAsker()
{
    Host host(QRect(10, 20, 90, 22));
    Keypad *keypad = host.aids.keypad();
    QStringList heard;
    host.aids.requestDate(host.field, std::nullopt, [](Date) {});
    host.aids.requestFigure(host.field, [&heard](const QString &t) { heard << "first " + t; });
    QVERIFY(host.aids.calendar()->isHidden());
    QTest::mouseClick(keypad->findChild<QPushButton *>("Cmd7"), Qt::LeftButton);
    host.aids.requestFigure(host.field, [&heard](const QString &t) { heard << "second " + t; });
    QCOMPARE(keypad->display(), QString());

    for (const char *name : {"Cmd4", "CmdVirgule", "Cmd5", "CmdValider"})
        QTest::mouseClick(keypad->findChild<QPushButton *>(name), Qt::LeftButton);
    QCOMPARE(heard, QStringList{"second 4,5"});
    QVERIFY(keypad->isVisible());

    host.aids.requestDate(host.field, std::nullopt, [](Date) {});
    QVERIFY(keypad->isHidden());
    emit keypad->validated(QStringLiteral("9"));
    QCOMPARE(heard.size(), 1);
}

// The calendar turns to the asker's date, and without one stays on the month it showed.
void TestFloatingInputAids::calendarOpensOnTheCurrentDate()
{
    Host host(QRect(10, 20, 90, 22));
    host.aids.turnCalendarTo(dmy("13/12/2026"));
    host.aids.requestDate(host.field, dmy("29/02/2012"), [](Date) {});
    QCOMPARE(host.aids.calendar()->selectedDate(), QDate(2012, 2, 29));
    host.aids.requestDate(host.field, std::nullopt, [](Date) {});
    QCOMPARE(host.aids.calendar()->selectedDate(), QDate(2012, 2, 29));
    QCOMPARE(host.aids.calendar()->monthShown(), 2);
}

QTEST_MAIN(TestFloatingInputAids)
#include "test_floatinginputaids.moc"

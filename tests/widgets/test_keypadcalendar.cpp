/*
 * Tests the Keypad and DateCalendar widgets on their own. Each keypad data row clicks named
 * buttons in turn and compares the display; clicking Valider must then emit validated once with
 * that text, and clearDisplay must empty it. Other cases fix the keypad's object names, size and
 * labels, its read-only display that hands the focus to the 0 button, and the calendar's French
 * locale, Monday start, grid and shown date. The last case clicks the 15th in the calendar's day
 * table and expects one dateChosen with that date.
 */
#include "window/widgets/datecalendar.h"
#include "window/widgets/keypad.h"

#include "support/testvalues.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace moratix;
using moratix::test::dmy;

class TestKeypadCalendar : public QObject {
    Q_OBJECT

private slots:
    void keypadButtons_data();
    void keypadButtons();
    void keypadShape();
    void displayPassesTheFocusOn();
    void calendarInFrench();
    void clickOnADay();
};

void TestKeypadCalendar::keypadButtons_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("display");

    // The comma is the decimal mark, so the display reads "-12,5".
    QTest::newRow("minus one two comma five") << QStringList{"CmdMoins", "Cmd1", "Cmd2", "CmdVirgule", "Cmd5"}
                                              << "-12,5";
    QTest::newRow("every digit") << QStringList{"Cmd1", "Cmd2", "Cmd3", "Cmd4", "Cmd5",
                                                "Cmd6", "Cmd7", "Cmd8", "Cmd9", "Cmd0"}
                                 << "1234567890";
    // "42" loses its 2 to the erase, then 7 is added: "47".
    QTest::newRow("erase takes the last character") << QStringList{"Cmd4", "Cmd2", "CmdRet", "Cmd7"} << "47";
    // Erasing an empty display leaves it empty, and the later 3 starts it.
    QTest::newRow("erase on an empty display") << QStringList{"CmdRet", "CmdRet", "Cmd3"} << "3";
    QTest::newRow("minus after digits is kept as typed") << QStringList{"Cmd3", "CmdMoins"} << "3-";
}

void TestKeypadCalendar::keypadButtons()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, display);

    Keypad keypad;
    keypad.show();
    // The spy listens from the first click, so a validated emitted by any other button would make
    // the count exceed 1.
    QSignalSpy validated(&keypad, &Keypad::validated);
    for (const QString &name : buttons)
        QTest::mouseClick(keypad.findChild<QPushButton *>(name), Qt::LeftButton);
    QCOMPARE(keypad.display(), display);
    QTest::mouseClick(keypad.findChild<QPushButton *>("CmdValider"), Qt::LeftButton);
    QCOMPARE(validated.count(), 1);
    QCOMPARE(validated.at(0).at(0).toString(), display);

    keypad.clearDisplay();
    QCOMPARE(keypad.display(), QString());
}

void TestKeypadCalendar::keypadShape()
{
    Keypad keypad;
    QCOMPARE(keypad.objectName(), QStringLiteral("FraClavier"));
    // The keypad has this exact size before being shown.
    QCOMPARE(keypad.size(), QSize(93, 185));
    QCOMPARE(keypad.findChild<QPushButton *>("CmdValider")->text(), QStringLiteral("Valider"));
    QCOMPARE(keypad.findChild<QPushButton *>("CmdVirgule")->text(), QStringLiteral(","));
    QCOMPARE(keypad.findChild<QPushButton *>("CmdMoins")->text(), QStringLiteral("-"));
    QVERIFY(keypad.findChild<QPushButton *>("CmdRet"));
    QVERIFY(keypad.findChild<QLineEdit *>("TxtMontant")->isReadOnly());

    // Every button lies inside the frame.
    keypad.show();
    for (QPushButton *button : keypad.findChildren<QPushButton *>())
        QVERIFY2(keypad.rect().contains(button->geometry()), qPrintable(button->objectName()));
}

void TestKeypadCalendar::displayPassesTheFocusOn()
{
    Keypad keypad;
    keypad.show();
    keypad.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&keypad));
    QLineEdit *display = keypad.findChild<QLineEdit *>("TxtMontant");
    display->setFocus();
    // Giving the focus to the display puts it on the 0 button.
    QVERIFY(keypad.findChild<QPushButton *>("Cmd0")->hasFocus());

    // Typing does not reach the display.
    QTest::keyClicks(display, "12");
    // Keys sent straight to the display still leave it empty.
    QCOMPARE(keypad.display(), QString());
}

void TestKeypadCalendar::calendarInFrench()
{
    DateCalendar calendar;
    QCOMPARE(calendar.objectName(), QStringLiteral("Calendrier"));
    QCOMPARE(calendar.firstDayOfWeek(), Qt::Monday);
    QCOMPARE(calendar.locale().language(), QLocale::French);
    QVERIFY(calendar.isGridVisible());

    // A leap day checks that both its month and its year are the ones shown.
    calendar.showDate(dmy("29/02/2012"));
    QCOMPARE(calendar.selectedDate(), QDate(2012, 2, 29));
    QCOMPARE(calendar.monthShown(), 2);
    QCOMPARE(calendar.yearShown(), 2012);
}

void TestKeypadCalendar::clickOnADay()
{
    DateCalendar calendar;
    calendar.showDate(dmy("01/03/2010"));
    calendar.show();
    QSignalSpy chosen(&calendar, &DateCalendar::dateChosen);

    auto *view = calendar.findChild<QTableView *>();
    QVERIFY(view);
    // The 15th appears once in any month's page.
    QModelIndex fifteenth;
    // Row 0 is skipped; the outer loop stops once the 15th is found, since the break leaves only
    // the inner loop.
    for (int row = 1; row < view->model()->rowCount() && !fifteenth.isValid(); ++row)
        for (int col = 0; col < view->model()->columnCount(); ++col) {
            const QModelIndex index = view->model()->index(row, col);
            if (index.data().toString() == QLatin1String("15")) {
                fifteenth = index;
                break;
            }
        }
    QVERIFY(fifteenth.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(fifteenth).center());

    QCOMPARE(chosen.count(), 1);
    // The page shows March 2010, so the 15th read back is 15/03/2010.
    QCOMPARE(chosen.at(0).at(0).value<Date>(), dmy("15/03/2010"));
}

QTEST_MAIN(TestKeypadCalendar)
#include "test_keypadcalendar.moc"

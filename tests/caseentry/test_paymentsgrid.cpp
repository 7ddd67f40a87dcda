/*
 * Drives a PaymentsGrid widget inside a window built by Host, with real mouse clicks and key
 * presses. The tests cover cell editing and commits, date and amount refusals, Tab moves, the line
 * menu (insert, delete, repeat, paste, import), clipboard copy and paste, and the calendar and
 * keypad aids. ScriptedPrompts holds the messages, questions and dialogs each test expects, and
 * prompts.verify() returning an empty string means each expected one came and no other.
 * RecordedAids writes the grid's aid requests into Host::requests and calendarDate. Some tests
 * pass them on to a real FloatingInputAids to check the popups themselves.
 */
#include "window/caseentry/paymentsgrid.h"
#include "window/widgets/datecalendar.h"
#include "window/widgets/floatinginputaids.h"
#include "window/widgets/keypad.h"

#include "support/editortyping.h"
#include "support/paymentlines.h"
#include "support/recordedaids.h"
#include "support/scriptedprompts.h"

#include "support/filebytes.h"

#include <QClipboard>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace moratix;
using moratix::test::describe;
using moratix::test::dmy;
using moratix::test::lines;
using moratix::test::payment;
using moratix::test::RecordedAids;
using moratix::test::ScriptedPrompts;

namespace {

// The title every message box must carry, checked through prompts.titles().
const QString kTitle = QStringLiteral("Calcul des Moratix");
// Shown for text that is no date, a day that does not exist, or a year before 1980.
const QString kBadFormat = QStringLiteral("Le format de la date est incorrect.");
// Shown for a real date outside the case's start and end dates.
const QString kOutOfRange =
    QStringLiteral("La date n'est pas comprise entre la date de début de calcul et la date d'échéance.");
// Negative amounts (payments) are shown in this green, positive ones (supplements) in kRed.
const QColor kGreen(0, 90, 0);
const QColor kRed(255, 0, 0);
// Index of the grid's last row.
constexpr int kLast = kMaxPayments - 1;

// A window like the case frame: the two case date fields, and the grid inside its frame
// "Versements / Suppléments", with the signals the grid sends and its requests for the
// calendar and the keypad recorded.
struct Host {
    // Members are built in declaration order, so prompts exists before the grid that is given it
    // in the constructor.
    ScriptedPrompts prompts{kTitle};
    QWidget window;
    QLineEdit *start = nullptr;
    QLineEdit *end = nullptr;
    QFrame *frame = nullptr;
    PaymentsGrid *grid = nullptr;
    QStringList requests;
    std::optional<Date> calendarDate;
    // aids is given requests and calendarDate, so those two must stay declared above it.
    RecordedAids aids{requests, calendarDate};

    // The defaults give a case running over the whole of 2010; tests pass other texts to narrow it
    // or leave it empty.
    explicit Host(const QString &startText = QStringLiteral("01/01/2010"),
                  const QString &endText = QStringLiteral("31/12/2010"))
    {
        window.resize(640, 560);
        auto *layout = new QVBoxLayout(&window);
        // The two fields stand in for the case's start and end dates that the grid checks a line's
        // date against.
        start = new QLineEdit(startText, &window);
        end = new QLineEdit(endText, &window);
        frame = new QFrame(&window);
        layout->addWidget(start);
        layout->addWidget(end);
        layout->addWidget(frame, 1);
        auto *inner = new QVBoxLayout(frame);
        grid = new PaymentsGrid(prompts, frame);
        inner->addWidget(grid);
        // The grid asks for the case dates through these lambdas each time, so it always reads the
        // fields' current text.
        grid->setCaseDateSources([this] { return start->text(); }, [this] { return end->text(); });
        // Focus requests land in the same list as the aid requests, so a test can check their
        // order across both.
        QObject::connect(grid, &PaymentsGrid::focusStartDateRequested, [this] { requests << "start"; });
        QObject::connect(grid, &PaymentsGrid::focusEndDateRequested, [this] { requests << "end"; });
        grid->setInputAids(&aids);
        QObject::connect(grid, &PaymentsGrid::focusAfficherRequested, [this] { requests << "afficher"; });
        // The window is shown and activated so that clicks open editors and key presses reach the
        // focused widget.
        window.show();
        window.activateWindow();
    }

    // The one line editor the grid opens on a cell, found by its object name.
    QLineEdit *editor() const { return grid->findChild<QLineEdit *>(QStringLiteral("Text2")); }
    // The right-click line menu, found by its object name.
    QMenu *lineMenu() const { return grid->findChild<QMenu *>(QStringLiteral("OptionIS")); }

    QPoint cellCentre(int row, int col) const
    {
        // scrollTo comes first, because a row far down such as kLast has a visual rect outside the
        // viewport until scrolled into view, and the click would miss.
        const QModelIndex index = grid->model()->index(row, col);
        grid->scrollTo(index);
        return grid->visualRect(index).center();
    }
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton)
    {
        // Mouse events for item views go to the viewport, with the position in its coordinates.
        QTest::mouseClick(grid->viewport(), button, {}, cellCentre(row, col));
    }
    // Opens the cell and replaces its text as the user types it.
    void type(int row, int col, const QString &text)
    {
        // The click opens the cell's editor, and the check below fails the test at once if it did
        // not open.
        click(row, col);
        QVERIFY(editor()->isVisible());
        // Select-all then Backspace empties the editor, so an empty `text` leaves the cell emptied
        // rather than unchanged.
        editor()->selectAll();
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QTest::keyClicks(editor(), text);
    }
    QString cell(int row, int col) const
    {
        // A cell never given text may have no item, and it reads as empty.
        const QTableWidgetItem *it = grid->item(row, col);
        return it ? it->text() : QString();
    }
    // payments() always holds kMaxPayments lines, so any row of the grid can be read.
    const PaymentLine &line(int row) const { return grid->payments()[static_cast<std::size_t>(row)]; }
    // The point's x is the column and its y the row, the same order the tests use in
    // QPoint(column, row).
    QPoint current() const { return QPoint(grid->currentColumn(), grid->currentRow()); }
};

} // namespace

class TestPaymentsGrid : public QObject {
    Q_OBJECT

private slots:
    void shapeOfTheGrid();
    void pasteAndCopyLines();
    void copyOfRoundedAmountsIsExact();
    void pasteInAnOpenCell_data();
    void pasteInAnOpenCell();
    void importFromTheLineMenu_data();
    void importFromTheLineMenu();
    void amountEntry_data();
    void amountEntry();
    void dateEntry_data();
    void dateEntry();
    void refusalWithoutCaseDates_data();
    void refusalWithoutCaseDates();
    void moveCommitsTheTypedText();
    void tabMovesFromCellToCell_data();
    void tabMovesFromCellToCell();
    void cellLeftAsShownKeepsItsLine();
    void scrollingTheCellAwayCommitsIt();
    void insertAndDeleteFromTheLineMenu();
    void insertRefusedWhenTheLastLineIsFilled();
    void repeat_data();
    void repeat();
    void repeatPastTheLastLineIsCut();
    void linesPastTheEndAreNotComplainedAbout();
    void calendarTransfer_data();
    void calendarTransfer();
    void calendarDateResortsTheLines();
    void clickInTheCalendar();
    void keypadTransfer();
    void aidPlacement();
    void clickPastTheCalendarChoosesNothing();
    void hostileText_data();
    void hostileText();
};

void TestPaymentsGrid::shapeOfTheGrid()
{
    Host host;
    // One row per possible payment, with no room to grow.
    QCOMPARE(host.grid->rowCount(), kMaxPayments);
    QCOMPARE(host.grid->columnCount(), 3);
    QCOMPARE(host.grid->horizontalHeaderItem(0)->text(), QStringLiteral("Date"));
    QCOMPARE(host.grid->horizontalHeaderItem(1)->text(), QStringLiteral("Montant"));
    QCOMPARE(host.grid->horizontalHeaderItem(2)->text(), QStringLiteral("Libellé"));
    QCOMPARE(host.grid->columnWidth(0), 100);
    // The three column widths plus 16 pixels make up the grid's whole width.
    QCOMPARE(host.grid->columnWidth(0) + host.grid->columnWidth(1) + host.grid->columnWidth(2) + 16,
             host.grid->width());
    // Even before any setPayments, the list is padded to the full size.
    QCOMPARE(host.grid->payments().size(), std::size_t(kMaxPayments));

    host.grid->setPayments(lines({payment("15/06/2010", -1500.5, "Acompte"), payment("20/06/2010", 200)}));
    QCOMPARE(host.grid->payments().size(), std::size_t(kMaxPayments));
    QCOMPARE(host.cell(0, 0), QStringLiteral("15/06/2010"));
    // Amounts are shown with a leading space, their sign, a space between thousands and two
    // decimals: -1500.5 gives " -1 500,50".
    QCOMPARE(host.cell(0, 1), QStringLiteral(" -1 500,50"));
    // Green for a payment, red for a supplement, right-aligned.
    QCOMPARE(host.grid->item(0, 1)->foreground().color(), kGreen);
    QVERIFY(host.grid->item(0, 1)->textAlignment() & Qt::AlignRight);
    QCOMPARE(host.cell(0, 2), QStringLiteral("Acompte"));
    QCOMPARE(host.cell(1, 1), QStringLiteral(" +200,00"));
    QCOMPARE(host.grid->item(1, 1)->foreground().color(), kRed);
    QCOMPARE(host.cell(2, 0), QString());

    // With currency 1 the shown amounts are whole units: -1500.5 is shown as " -1 501", rounded
    // away from zero.
    host.grid->setCurrency(1);
    QCOMPARE(host.cell(0, 1), QStringLiteral(" -1 501"));
    QCOMPARE(host.cell(1, 1), QStringLiteral(" +200"));
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::amountEntry_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inEditor");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("stored");

    // Columns: the text typed, the text the editor then holds, the cell's text after the commit,
    // its colour, and the amount stored.
    QTest::newRow("payment with thousands") << 0 << "-1 500,5" << "-1 500,5" << " -1 500,50" << kGreen << -1500.5;
    QTest::newRow("supplement with its plus") << 0 << "+200" << "+200" << " +200,00" << kRed << 200.0;
    // A dot typed in an amount cell shows as a comma in the editor as it is typed.
    QTest::newRow("typed dot becomes a comma") << 0 << "-12.25" << "-12,25" << " -12,25" << kGreen << -12.25;
    // With currency 1 the cell shows " -1 501", but the line keeps the exact -1500.5.
    QTest::newRow("whole amounts for the Pacific franc") << 1 << "-1500,5" << "-1500,5" << " -1 501" << kGreen
                                                         << -1500.5;
    // Text after the number is dropped, and 250 with no sign is a supplement.
    QTest::newRow("words after the number are dropped") << 0 << "250 euros" << "250 euros" << " +250,00" << kRed
                                                        << 250.0;
    // An invalid QColor marks rows whose cell ends up empty, and the colour check is skipped for
    // them.
    QTest::newRow("zero empties the cell at once") << 0 << "0,00" << "0,00" << "" << QColor() << 0.0;
    // Text with no number stores 0, which empties the cell, and no message is shown.
    QTest::newRow("no number reads as zero") << 0 << "abc" << "abc" << "" << QColor() << 0.0;
    QTest::newRow("emptied") << 0 << "" << "" << "" << QColor() << 0.0;
}

void TestPaymentsGrid::amountEntry()
{
    QFETCH(int, currency);
    QFETCH(QString, typed);
    QFETCH(QString, inEditor);
    QFETCH(QString, shown);
    QFETCH(QColor, colour);
    QFETCH(double, stored);

    Host host;
    host.grid->setCurrency(currency);
    host.grid->setPayments(lines({payment("15/06/2010", -10, "Acompte")}));
    QSignalSpy edited(host.grid, &PaymentsGrid::paymentsEdited);
    host.type(0, 1, typed);
    QCOMPARE(host.editor()->text(), inEditor);
    // The click on another cell commits the typed amount.
    host.click(0, 2);

    QCOMPARE(host.cell(0, 1), shown);
    if (colour.isValid())
        QCOMPARE(host.grid->item(0, 1)->foreground().color(), colour);
    // The line's date is checked as well below, to show that only the amount changed.
    QCOMPARE(host.line(0).amount.toDouble(), double(stored));
    QCOMPARE(host.line(0).date, dmy("15/06/2010"));
    // Each case commits exactly once, so paymentsEdited fires once.
    QCOMPARE(edited.count(), 1);
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::dateEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");

    // The start and end dates themselves are accepted, so the range includes both ends.
    QTest::newRow("start date accepted") << "01/01/2010" << "" << "01/01/2010" << "01/01/2010";
    QTest::newRow("end date accepted") << "31/12/2010" << "" << "31/12/2010" << "31/12/2010";
    // A short or dotted date is rewritten in the full dd/MM/yyyy form.
    QTest::newRow("short form rewritten") << "5/3/2010" << "" << "05/03/2010" << "05/03/2010";
    QTest::newRow("dotted form read as a date") << "5.3.2010" << "" << "05/03/2010" << "05/03/2010";
    // A refused date leaves the line's earlier date in place, both shown and stored.
    QTest::newRow("day before the start refused") << "31/12/2009" << kOutOfRange << "15/06/2010" << "15/06/2010";
    QTest::newRow("day after the end refused") << "01/01/2011" << kOutOfRange << "15/06/2010" << "15/06/2010";
    QTest::newRow("no such day") << "30/02/2010" << kBadFormat << "15/06/2010" << "15/06/2010";
    // A year before 1980 gives the format message, not the range message.
    QTest::newRow("year before 1980") << "01/01/1979" << kBadFormat << "15/06/2010" << "15/06/2010";
    QTest::newRow("words") << "demain" << kBadFormat << "15/06/2010" << "15/06/2010";
    // Emptying the date cell clears the line's date with no complaint.
    QTest::newRow("emptied") << "" << "" << "" << "";
}

// The complaint about a typed date comes with the next click, which then brings the
// refused text back in its cell's editor, selected; the cell under it shows the date its
// line holds.
void TestPaymentsGrid::dateEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QString, stored);

    Host host;
    host.grid->setPayments(lines({payment("15/06/2010", -100)}));
    host.type(0, 0, typed);
    // The expectation is registered before the click, because the message comes up during that
    // click.
    if (!message.isEmpty())
        host.prompts.expectMessage(message, PromptIcon::Information);
    host.click(2, 1);

    QCOMPARE(host.cell(0, 0), shown);
    // An empty stored text means the line's date was cleared, which compares to a default Date.
    QCOMPARE(host.line(0).date, stored.isEmpty() ? Date{} : dmy(stored));
    if (message.isEmpty()) {
        // When accepted, the click lands where it was aimed: column 1, row 2.
        QCOMPARE(host.current(), QPoint(1, 2));
        QVERIFY(host.editor()->isVisible());
    } else {
        // When refused, the current cell stays on the date and its editor holds the refused text,
        // all selected.
        QCOMPARE(host.current(), QPoint(0, 0));
        QVERIFY(host.editor()->isVisible());
        QCOMPARE(host.editor()->selectedText(), typed);
    }
    QCOMPARE(host.prompts.verify(), QString());
    // When a message is shown, its title must be kTitle, and only one message must come.
    QCOMPARE(host.prompts.titles(), message.isEmpty() ? QStringList() : QStringList{kTitle});
}

void TestPaymentsGrid::refusalWithoutCaseDates_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    QTest::newRow("no start date") << "" << "31/12/2010" << "La date de début de calcul doit être renseignée."
                                   << "start";
    QTest::newRow("no end date") << "01/01/2010" << "" << "La date d'échéance doit être renseignée." << "end";
    QTest::newRow("neither: the start is asked first")
        << "" << "" << "La date de début de calcul doit être renseignée." << "start";
}

// Lines repeated past the end date are allowed; crossing or deleting them says nothing, a
// date typed there is still refused once.
void TestPaymentsGrid::linesPastTheEndAreNotComplainedAbout()
{
    // The case ends on 31/03/2010, so the second and third lines lie past the end date.
    Host host(QStringLiteral("01/01/2010"), QStringLiteral("31/03/2010"));
    host.grid->setPayments(lines({payment("31/01/2010", -100, "Loyer"), payment("30/04/2010", -100, "Loyer"),
                                  payment("31/05/2010", -100, "Loyer")}));
    // Clicks that enter and leave cells of the late lines without typing must not bring up
    // kOutOfRange.
    host.click(1, 0);
    host.click(2, 0);
    host.click(1, 1);
    host.click(2, 2);
    host.click(0, 0);
    QCOMPARE(host.prompts.verify(), QString());
    // None of the crossed lines is changed.
    QCOMPARE(describe(host.grid->payments(), 3),
             (QStringList{"31/01/2010 -100 Loyer", "30/04/2010 -100 Loyer", "31/05/2010 -100 Loyer"}));

    // A date typed into row 0 past the end is still refused with kOutOfRange.
    host.prompts.expectMessage(kOutOfRange, PromptIcon::Information);
    host.type(0, 0, QStringLiteral("15/06/2010"));
    host.click(0, 1);
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::refusalWithoutCaseDates()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    Host host(start, end);
    // The calendar is turned on so that it could be asked for; the refusal must come before any
    // aid request.
    host.grid->setCalendarEnabled(true);
    host.prompts.expectMessage(message, PromptIcon::Information);
    // The click on a date cell is refused while a case date is missing: no editor opens, and focus
    // is sent to the missing field, the start date first.
    host.click(3, 0);
    QVERIFY(!host.editor()->isVisible());
    // Only the focus request is recorded, with no "calendar" entry.
    QCOMPARE(host.requests, QStringList{focus});

    // Nor does the line menu open.
    host.click(3, 0, Qt::RightButton);
    // The right click is refused in the same way and needs no second expectation, as the check
    // below confirms.
    QVERIFY(!host.lineMenu()->isVisible());
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::moveCommitsTheTypedText()
{
    Host host;
    // Key presses go to the focused editor, so the window must really be active.
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    host.type(0, 0, "15/06/2010");
    // Return commits the cell and opens the next one along the line, so the following keyClicks
    // land in the new cell.
    QTest::keyClick(host.editor(), Qt::Key_Return);
    QTest::keyClicks(host.editor(), "-5");
    QTest::keyClick(host.editor(), Qt::Key_Return);
    QTest::keyClicks(host.editor(), "M. Dupont");
    QTest::keyClick(host.editor(), Qt::Key_Return);
    // After the label, Return goes on to the first column of the next row.
    QCOMPARE(host.current(), QPoint(0, 1));
    QCOMPARE(describe(host.grid->payments(), 2), (QStringList{"15/06/2010 -5 M. Dupont", "-"}));
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::tabMovesFromCellToCell_data()
{
    // Cells as (column, row).
    QTest::addColumn<QPoint>("from");
    // "tab" and "backtab" are keys, anything else is typed into the open cell.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QPoint>("reached");
    QTest::addColumn<bool>("leftTheGrid");
    QTest::addColumn<QString>("firstLine");
    // From the date cell, three Tabs fill the whole line and reach column 0 of row 1.
    QTest::newRow("a whole line") << QPoint(0, 0)
                                  << QStringList{"15/06/2010", "tab", "-2000", "tab", "Acompte", "tab"}
                                  << QPoint(0, 1) << false << "15/06/2010 -2000 Acompte";
    // Shift+Tab moves left across the line; each text is typed into the cell the focus has
    // reached, and the last Tab leaves the date for the amount.
    QTest::newRow("back over the line") << QPoint(2, 0)
                                        << QStringList{"Acompte", "backtab", "-5", "backtab", "15/06/2010", "tab"}
                                        << QPoint(1, 0) << false << "15/06/2010 -5 Acompte";
    // Shift+Tab at column 0 of row 1 reaches the label of row 0; "Solde" typed there gives a line
    // with only a label, shown "? 0 Solde".
    QTest::newRow("back to the line before") << QPoint(0, 1) << QStringList{"backtab", "Solde", "backtab"}
                                             << QPoint(1, 0)
                                             << false << "? 0 Solde";
    // Tab past the last cell leaves the grid, but the current cell stays on it.
    QTest::newRow("past the last cell") << QPoint(2, kLast) << QStringList{"tab"} << QPoint(2, kLast) << true
                                        << "-";
    // Shift+Tab before the first cell also leaves the grid, with nothing stored.
    QTest::newRow("before the first cell") << QPoint(0, 0) << QStringList{"backtab"} << QPoint(0, 0) << true
                                           << "-";
}

// As in a spreadsheet: Tab and Shift+Tab go from cell to cell and leave the grid only past
// its last or before its first cell, so that a line typed with Tab stays a payment.
void TestPaymentsGrid::tabMovesFromCellToCell()
{
    QFETCH(QPoint, from);
    QFETCH(QStringList, keys);
    QFETCH(QPoint, reached);
    QFETCH(bool, leftTheGrid);
    QFETCH(QString, firstLine);
    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    host.click(from.y(), from.x());
    for (const QString &k : keys) {
        // Keys go to whatever widget has focus at that moment, which after each move is the editor
        // of the new cell.
        QWidget *focused = QApplication::focusWidget();
        if (k == QLatin1String("tab"))
            QTest::keyClick(focused, Qt::Key_Tab);
        else if (k == QLatin1String("backtab"))
            QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClicks(focused, k);
    }
    QCOMPARE(host.current(), reached);
    // Having left the grid is taken to mean that focus is no longer on the cell editor.
    QCOMPARE(QApplication::focusWidget() != host.editor(), leftTheGrid);
    QCOMPARE(describe(host.grid->payments(), 1), QStringList{firstLine});
    QCOMPARE(host.prompts.verify(), QString());
}

// The shown amount is rounded to the cent (or the unit): opening and leaving the cell must
// not round the line itself.
void TestPaymentsGrid::cellLeftAsShownKeepsItsLine()
{
    Host host;
    // With currency 1 the cell shows " -12" while the line holds -12.345.
    host.grid->setCurrency(1);
    host.grid->setPayments(lines({payment("15/06/2010", -12.345, "Acompte")}));
    QSignalSpy edited(host.grid, &PaymentsGrid::paymentsEdited);
    // Opening each cell of the line in turn, then leaving it, commits the shown text only when it
    // was changed.
    for (int col = 0; col < 3; ++col)
        host.click(0, col);
    host.click(1, 0);
    QCOMPARE(host.cell(0, 1), QStringLiteral(" -12"));
    QCOMPARE(describe(host.grid->payments(), 1), QStringList{"15/06/2010 -12.345 Acompte"});
    // Nothing was changed, so paymentsEdited does not fire at all.
    QCOMPARE(edited.count(), 0);
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::scrollingTheCellAwayCommitsIt()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    host.type(0, 1, "7");
    // Scrolling to the bottom takes row 0 out of view; the open edit ends and its text is
    // committed.
    host.grid->verticalScrollBar()->setValue(host.grid->verticalScrollBar()->maximum());
    QVERIFY(!host.grid->isEditing());
    QVERIFY(!host.editor()->isVisible());
    QCOMPARE(host.line(0).amount.toDouble(), 7.0);

    // A small scroll that keeps the cell in view leaves the editor on it.
    host.type(kLast - 2, 2, "Solde");
    // One step back from the bottom keeps row kLast - 2 in view, so the edit stays open.
    host.grid->verticalScrollBar()->setValue(host.grid->verticalScrollBar()->maximum() - 1);
    QVERIFY(host.grid->isEditing());
    const QRect cell = host.grid->visualRect(host.grid->model()->index(kLast - 2, 2));
    // The editor is moved with its cell, and its centre still lies inside the cell's rect.
    QVERIFY(cell.contains(host.editor()->geometry().center()));
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::insertAndDeleteFromTheLineMenu()
{
    Host host;
    host.grid->setPayments(lines({payment("01/02/2010", -1, "A"), payment("01/03/2010", -2, "B"),
                                  payment("01/04/2010", -3, "C")}));
    QSignalSpy edited(host.grid, &PaymentsGrid::paymentsEdited);

    // The menu is opened on row 0, in the label column.
    host.click(0, 2, Qt::RightButton);
    QVERIFY(host.lineMenu()->isVisible());
    const QList<QAction *> items = host.lineMenu()->actions();
    // Six entries, in the order the later tests reach them by index: 0 insert, 1 delete, 2 repeat,
    // 3 paste, 4 import, 5 cancel.
    QCOMPARE(items.size(), 6);
    QCOMPARE(items[0]->text(), QStringLiteral("Insérer une ligne"));
    QCOMPARE(items[1]->text(), QStringLiteral("Supprimer une ligne"));
    QCOMPARE(items[2]->text(), QStringLiteral("Répéter la ligne"));
    QCOMPARE(items[3]->text(), QStringLiteral("Coller des versements"));
    QCOMPARE(items[4]->text(), QStringLiteral("Importer des versements…"));
    QCOMPARE(items[5]->text(), QStringLiteral("Annuler"));

    // Triggering an entry closes the menu.
    items[0]->trigger();
    QVERIFY(!host.lineMenu()->isVisible());
    QCOMPARE(describe(host.grid->payments(), 5),
             (QStringList{"01/02/2010 -1 A", "-", "01/03/2010 -2 B", "01/04/2010 -3 C", "-"}));
    // After an insert the new empty row 1 becomes current, with its editor open in the column the
    // menu was opened on.
    QCOMPARE(host.current(), QPoint(2, 1));
    QVERIFY(host.editor()->isVisible());
    // B has moved down to row 2.
    QCOMPARE(host.cell(2, 2), QStringLiteral("B"));

    host.click(2, 0, Qt::RightButton);
    // Delete on row 2 removes B, C moves up to row 2, and the current cell becomes column 0, row
    // 2.
    host.lineMenu()->actions()[1]->trigger();
    QCOMPARE(describe(host.grid->payments(), 4), (QStringList{"01/02/2010 -1 A", "-", "01/04/2010 -3 C", "-"}));
    QCOMPARE(host.current(), QPoint(0, 2));
    // One paymentsEdited for each change that was made.
    QCOMPARE(edited.count(), 2);

    // "Annuler" changes nothing.
    host.click(0, 0, Qt::RightButton);
    // Cancel leaves the list as it was and sends no paymentsEdited.
    host.lineMenu()->actions()[5]->trigger();
    QCOMPARE(describe(host.grid->payments(), 3), (QStringList{"01/02/2010 -1 A", "-", "01/04/2010 -3 C"}));
    QCOMPARE(edited.count(), 2);
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::insertRefusedWhenTheLastLineIsFilled()
{
    Host host;
    // Only the first, the next-to-last and the last rows are filled; every row between them is
    // empty.
    std::vector<PaymentLine> full(kMaxPayments);
    full[0] = payment("01/02/2010", -1, "first");
    full[kLast - 1] = payment("01/03/2010", -2, "before last");
    full[kLast] = payment("01/04/2010", -3, "last");
    host.grid->setPayments(full);

    // An insert would push the last line out of the grid.
    host.prompts.expectMessage(
        QStringLiteral("La dernière ligne de la grille est remplie : aucune ligne ne peut être insérée."),
        PromptIcon::Information);
    // Insert below row 0 is refused with the message expected above, even with many empty rows in
    // between.
    host.click(0, 0, Qt::RightButton);
    host.lineMenu()->actions()[0]->trigger();
    // Row 1 is still the empty row it was, and "last" keeps its place.
    QCOMPARE(host.line(1).label, QString());
    QCOMPARE(host.line(kLast).label, QStringLiteral("last"));

    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::repeat_data()
{
    // An empty optional stands for the question being cancelled.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QStringList>("expected");

    // The list as set, cut to three rows, for the cases that repeat nothing.
    const QStringList untouched{"31/01/2010 -100 Loyer", "15/06/2010 -7 B", "-"};
    // Three copies of 31/01, with the days clamped to each month's length and sorted before B.
    QTest::newRow("three months from the 31st") << std::optional<QString>("3")
                                                << QStringList{"31/01/2010 -100 Loyer", "28/02/2010 -100 Loyer",
                                                               "31/03/2010 -100 Loyer", "30/04/2010 -100 Loyer",
                                                               "15/06/2010 -7 B", "-"};
    // 2,5 and 1.5 both give two copies, so a half goes to the even count.
    QTest::newRow("two and a half rounds to two") << std::optional<QString>("2,5")
                                                  << QStringList{"31/01/2010 -100 Loyer", "28/02/2010 -100 Loyer",
                                                                 "31/03/2010 -100 Loyer", "15/06/2010 -7 B", "-"};
    QTest::newRow("one and a half rounds to two") << std::optional<QString>("1.5")
                                                  << QStringList{"31/01/2010 -100 Loyer", "28/02/2010 -100 Loyer",
                                                                 "31/03/2010 -100 Loyer", "15/06/2010 -7 B", "-"};
    // Cancel, an empty answer, zero, a negative number or words all leave the list as it was,
    // without another message.
    QTest::newRow("cancelled") << std::optional<QString>() << untouched;
    QTest::newRow("empty answer") << std::optional<QString>("") << untouched;
    QTest::newRow("zero") << std::optional<QString>("0") << untouched;
    QTest::newRow("negative") << std::optional<QString>("-2") << untouched;
    QTest::newRow("words") << std::optional<QString>("trois") << untouched;
}

void TestPaymentsGrid::repeat()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QStringList, expected);

    Host host;
    host.grid->setPayments(lines({payment("31/01/2010", -100, "Loyer"), payment("15/06/2010", -7, "B")}));
    host.click(0, 1, Qt::RightButton);
    // The question is expected before the trigger, because it is asked during the trigger.
    host.prompts.expectInput(QStringLiteral("Entrer le nombre de mois à répéter"), answer);
    host.lineMenu()->actions()[2]->trigger();

    QCOMPARE(describe(host.grid->payments(), expected.size()), expected);
    QCOMPARE(host.prompts.verify(), QString());
    // The question box is titled with the menu entry's name, not kTitle.
    QCOMPARE(host.prompts.titles(), QStringList{QStringLiteral("Répéter la ligne")});
    // The current cell comes back to the one the menu was opened on, in every case.
    QCOMPARE(host.current(), QPoint(1, 0));

    // A line without an amount has nothing to repeat: no question is asked.
    host.click(10, 0, Qt::RightButton);
    host.lineMenu()->actions()[2]->trigger();
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::repeatPastTheLastLineIsCut()
{
    // The case runs to the end of 2013, so the later dates stay inside it.
    Host host(QStringLiteral("01/01/2010"), QStringLiteral("31/12/2013"));
    std::vector<PaymentLine> full;
    // One line a day from 01/01/2010, amounts -1, -2 and so on, filling all but the last three
    // rows.
    for (int i = 0; i < kMaxPayments - 3; ++i)
        full.push_back(PaymentLine{dmy("01/01/2010").plusDays(i), Decimal(-1 - i), QString()});
    host.grid->setPayments(full);

    host.click(0, 0, Qt::RightButton);
    // Five months are asked but only three rows are free, so the three copies are made and a
    // message says how many of the five were repeated.
    host.prompts.expectInput(QStringLiteral("Entrer le nombre de mois à répéter"), QStringLiteral("5"))
        .expectMessage(QStringLiteral("La grille est limitée à 950 lignes : seuls 3 mois sur 5 ont été répétés."),
                       PromptIcon::Information);
    host.lineMenu()->actions()[2]->trigger();

    // A reference to the grid's list, so the counts below read the list as it stands after each
    // trigger.
    const std::vector<PaymentLine> &after = host.grid->payments();
    // The grid is now full, with no row left without an amount.
    QVERIFY(std::all_of(after.begin(), after.end(), [](const PaymentLine &p) { return p.amount != 0; }));
    // Nothing typed was pushed out: the latest line is still there, at the end.
    QCOMPARE(after.back().amount, Decimal(-1 - (kMaxPayments - 4)));
    // The -1 line and its three copies.
    QCOMPARE(std::count_if(after.begin(), after.end(), [](const PaymentLine &p) { return p.amount == Decimal(-1); }), 4L);

    // With the grid full, nothing more is repeated.
    host.click(0, 0, Qt::RightButton);
    // With no free row, the repeat is refused with the "aucune ligne" message and nothing is
    // copied.
    host.prompts.expectInput(QStringLiteral("Entrer le nombre de mois à répéter"), QStringLiteral("1"))
        .expectMessage(QStringLiteral("La grille est limitée à 950 lignes : aucune ligne n'a pu être répétée."),
                       PromptIcon::Information);
    host.lineMenu()->actions()[2]->trigger();
    QCOMPARE(std::count_if(after.begin(), after.end(), [](const PaymentLine &p) { return p.amount == Decimal(-1); }), 4L);
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::calendarTransfer_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");

    QTest::newRow("the start date itself") << "01/01/2010" << "" << "01/01/2010";
    QTest::newRow("the end date itself") << "31/12/2010" << "" << "31/12/2010";
    // The calendar's refusals name the dates and use the Exclamation icon, unlike the typed-date
    // refusals.
    QTest::newRow("the day before the start")
        << "31/12/2009"
        << "La date saisie : 31/12/2009 doit être postérieure à la date de début de calcul : 01/01/2010."
        << "15/06/2010";
    QTest::newRow("the day after the end")
        << "01/01/2011" << "La date saisie : 01/01/2011 doit être antérieure à la date d'échéance : 31/12/2010."
        << "15/06/2010";
}

void TestPaymentsGrid::calendarTransfer()
{
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    QFETCH(QString, stored);

    Host host;
    host.grid->setCalendarEnabled(true);
    // Both aids are turned on, so an accepted date can go on to ask for the keypad.
    host.grid->setKeypadEnabled(true);
    host.grid->setPayments(lines({payment("15/06/2010", -100)}));
    // Opening a date cell with the calendar on asks for the calendar once, at the line's date.
    host.click(0, 0);
    QCOMPARE(host.requests, QStringList{"calendar"});
    QCOMPARE(host.calendarDate, std::optional<Date>(dmy("15/06/2010")));

    if (!message.isEmpty())
        host.prompts.expectMessage(message, PromptIcon::Exclamation);
    // Stands in for a day chosen in the calendar.
    host.grid->acceptCalendarDate(dmy(chosen));

    // A refused day leaves the earlier date both in the line and in the cell.
    QCOMPARE(host.line(0).date, dmy(stored));
    QCOMPARE(host.cell(0, 0), stored);
    // Either way an editor stays open, on whichever cell comes next.
    QVERIFY(host.editor()->isVisible());
    if (message.isEmpty()) {
        // On to the amount, with the keypad.
        QCOMPARE(host.current(), QPoint(1, 0));
        // An accepted date moves on to the amount cell and asks for the keypad.
        QCOMPARE(host.requests, (QStringList{"calendar", "keypad"}));
    } else {
        // The date cell is opened again, with the calendar.
        QCOMPARE(host.current(), QPoint(0, 0));
        // A refused date reopens the date cell and asks for the calendar again.
        QCOMPARE(host.requests, (QStringList{"calendar", "calendar"}));
    }
    QCOMPARE(host.prompts.verify(), QString());
    QCOMPARE(host.prompts.titles(), message.isEmpty() ? QStringList() : QStringList{kTitle});
}

void TestPaymentsGrid::calendarDateResortsTheLines()
{
    Host host;
    host.grid->setCalendarEnabled(true);
    host.grid->setPayments(lines({payment("15/06/2010", -100, "A"), payment("20/06/2010", -50, "B")}));
    // Row 1 gets a date earlier than row 0's, so the sort triggered by the calendar choice moves B
    // to row 0.
    host.click(1, 0);
    host.grid->acceptCalendarDate(dmy("01/03/2010"));
    QCOMPARE(describe(host.grid->payments(), 3), (QStringList{"01/03/2010 -50 B", "15/06/2010 -100 A", "-"}));
    // The date cell shows the new date in row 0, where its line now is.
    QCOMPARE(host.cell(0, 0), QStringLiteral("01/03/2010"));

    // A typed date the calendar then replaces leaves no complaint behind.
    host.click(2, 0);
    QTest::keyClicks(host.editor(), "xx");
    host.grid->acceptCalendarDate(dmy("02/03/2010"));
    // Leaving the cell brings up no kBadFormat, because the calendar's date took the place of the
    // typed text.
    host.click(2, 2);
    QVERIFY(host.editor()->isVisible());
    QCOMPARE(host.prompts.verify(), QString());
}

// The calendar as the window wires it: shown where the grid asks, its click handed back.
void TestPaymentsGrid::clickInTheCalendar()
{
    Host host;
    FloatingInputAids aids(&host.window);
    // Requests are still recorded and are also passed on to the real aids, which show the
    // calendar.
    host.aids.forwardTo(&aids);
    DateCalendar *calendar = aids.calendar();
    host.grid->setCalendarEnabled(true);
    // The same wiring the window uses, so that the grid can close the popups.
    QObject::connect(host.grid, &PaymentsGrid::popupsHideRequested, &aids, &FloatingInputAids::hideAids);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));

    host.grid->setPayments(lines({payment("15/03/2010", -100)}));
    host.click(0, 0);
    QVERIFY(calendar->isVisible());
    // The calendar opens on the line's date.
    QCOMPARE(calendar->selectedDate(), QDate(2010, 3, 15));

    auto *view = calendar->findChild<QTableView *>();
    QModelIndex twentieth;
    // Searches the calendar's table from model row 1 for the first cell reading "20", then clicks
    // it.
    for (int row = 1; row < view->model()->rowCount() && !twentieth.isValid(); ++row)
        for (int col = 0; col < view->model()->columnCount(); ++col)
            if (view->model()->index(row, col).data().toString() == QLatin1String("20"))
                twentieth = view->model()->index(row, col);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(twentieth).center());

    // The click sets the line's date and the cell's text, closes the calendar, and moves to the
    // amount cell with its editor focused.
    QCOMPARE(host.line(0).date, dmy("20/03/2010"));
    QCOMPARE(host.cell(0, 0), QStringLiteral("20/03/2010"));
    QVERIFY(!calendar->isVisible());
    QCOMPARE(host.current(), QPoint(1, 0));
    QVERIFY(host.editor()->isVisible());
    QVERIFY(host.editor()->hasFocus());
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::keypadTransfer()
{
    Host host;
    FloatingInputAids aids(&host.window);
    host.aids.forwardTo(&aids);
    Keypad *keypad = aids.keypad();
    host.grid->setKeypadEnabled(true);
    QObject::connect(host.grid, &PaymentsGrid::popupsHideRequested, &aids, &FloatingInputAids::hideAids);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));

    // Row 1 has a date but a zero amount, so it counts as incomplete and is not sorted ahead of
    // row 0 until the amount arrives.
    host.grid->setPayments(lines({payment("20/06/2010", -1, "B"), payment("15/06/2010", 0, "A")}));
    host.click(1, 1);
    QVERIFY(keypad->isVisible());
    // The buttons are found by object name and clicked in order, making "-12,5" on the display.
    for (const char *name : {"CmdMoins", "Cmd1", "Cmd2", "CmdVirgule", "Cmd5"})
        QTest::mouseClick(keypad->findChild<QPushButton *>(name), Qt::LeftButton);
    QCOMPARE(keypad->display(), QStringLiteral("-12,5"));
    // Validation stores the amount, ends the edit, hides the keypad, and asks for focus to go to
    // "afficher" last.
    QTest::mouseClick(keypad->findChild<QPushButton *>("CmdValider"), Qt::LeftButton);

    // The line, now complete, is sorted before the other.
    QCOMPARE(describe(host.grid->payments(), 2), (QStringList{"15/06/2010 -12.5 A", "20/06/2010 -1 B"}));
    QCOMPARE(host.cell(0, 1), QStringLiteral(" -12,50"));
    QCOMPARE(host.grid->item(0, 1)->foreground().color(), kGreen);
    QVERIFY(!host.grid->isEditing());
    QVERIFY(!keypad->isVisible());
    QCOMPARE(host.requests.last(), QStringLiteral("afficher"));

    // An empty display transfers nothing.
    host.requests.clear();
    // An empty display changes nothing and sends no request, so the amount set above stays.
    host.grid->acceptKeypadText(QString());
    QVERIFY(host.requests.isEmpty());
    QCOMPARE(host.line(0).amount.toDouble(), -12.5);
    QCOMPARE(host.prompts.verify(), QString());
}

// The aids leave the whole grid in view: they stand 8 pixels right of it, level with the
// cell they serve, never past the window's bottom.
void TestPaymentsGrid::aidPlacement()
{
    Host host;
    // Room right of the grid for either aid.
    host.frame->setFixedWidth(330);
    FloatingInputAids aids(&host.window);
    host.aids.forwardTo(&aids);
    host.grid->setCalendarEnabled(true);
    host.grid->setKeypadEnabled(true);
    // Lets the layout settle before widget positions are mapped.
    QApplication::processEvents();
    // The grid's viewport in window coordinates; the aids must not overlap it.
    const QRect viewport(host.grid->viewport()->mapTo(&host.window, QPoint(0, 0)), host.grid->viewport()->size());
    const auto cellInWindow = [&host](int row, int col) {
        const QRect cell = host.grid->visualRect(host.grid->model()->index(row, col));
        return QRect(host.grid->viewport()->mapTo(&host.window, cell.topLeft()), cell.size());
    };
    // An aid is fully clear when it lies inside the window and does not touch the viewport.
    const auto whollyClear = [&](QWidget *aid) {
        return host.window.rect().contains(aid->geometry()) && !aid->geometry().intersects(viewport);
    };

    host.click(0, 0);
    // right() is the viewport's last pixel column, so +1 gives the first column past it and +8 the
    // gap. The top matches the cell served.
    QCOMPARE(aids.calendar()->pos(), QPoint(viewport.right() + 1 + 8, cellInWindow(0, 0).top()));
    QCOMPARE(aids.calendar()->size(), aids.calendar()->sizeHint());
    QVERIFY(whollyClear(aids.calendar()));
    // Row 0 has no date yet, so the calendar is asked for with no date.
    QCOMPARE(host.calendarDate, std::optional<Date>());

    host.click(1, 1);
    QCOMPARE(aids.keypad()->pos(), QPoint(viewport.right() + 1 + 8, cellInWindow(1, 1).top()));
    QVERIFY(whollyClear(aids.keypad()));
    // Showing the keypad hides the calendar, so only one aid is shown at a time.
    QVERIFY(aids.calendar()->isHidden());

    // Far down the grid: held above the bottom limit.
    host.click(kLast, 0);
    // Sets the case up: at the last row the cell's top plus the calendar's height would pass the
    // window's bottom.
    QVERIFY(cellInWindow(kLast, 0).top() + aids.calendar()->height() > host.window.height());
    // So the calendar is moved up until its bottom edge meets the window's bottom.
    QCOMPARE(aids.calendar()->y(), host.window.height() - aids.calendar()->height());
    QVERIFY(whollyClear(aids.calendar()));
    host.click(kLast, 1);
    QCOMPARE(aids.keypad()->y(), host.window.height() - aids.keypad()->height());
    QVERIFY(whollyClear(aids.keypad()));
    QCOMPARE(host.prompts.verify(), QString());
}

// A click meant for another row, with the calendar open on a date, reaches that row: the
// calendar closes with no day chosen, and the date stays as it was.
void TestPaymentsGrid::clickPastTheCalendarChoosesNothing()
{
    Host host;
    host.frame->setFixedWidth(330);
    FloatingInputAids aids(&host.window);
    host.aids.forwardTo(&aids);
    host.grid->setCalendarEnabled(true);
    QObject::connect(host.grid, &PaymentsGrid::popupsHideRequested, &aids, &FloatingInputAids::hideAids);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    host.grid->setPayments(lines({payment("15/03/2010", -100, "A"), payment("20/03/2010", -50, "B")}));

    host.click(0, 0);
    QVERIFY(aids.calendar()->isVisible());
    // In the editor of the cell served, the calendar stays.
    QTest::mouseClick(host.editor(), Qt::LeftButton);
    QVERIFY(aids.calendar()->isVisible());

    // A click on another row's label cell hides the calendar, reaches that cell, and chooses no
    // day.
    host.click(1, 2);
    QVERIFY(aids.calendar()->isHidden());
    QCOMPARE(describe(host.grid->payments(), 3), (QStringList{"15/03/2010 -100 A", "20/03/2010 -50 B", "-"}));
    QCOMPARE(host.current(), QPoint(2, 1));
    QVERIFY(host.editor()->isVisible());
    // A day the calendar might still be told of goes nowhere.
    emit aids.calendar()->dateChosen(dmy("01/04/2010"));
    QCOMPARE(host.cell(0, 0), QStringLiteral("15/03/2010"));

    // A press anywhere else in the window closes it too.
    host.click(0, 0);
    QVERIFY(aids.calendar()->isVisible());
    // A press on the end date field, outside the grid, closes the calendar too.
    QTest::mouseClick(host.end, Qt::LeftButton);
    QVERIFY(aids.calendar()->isHidden());
    QCOMPARE(host.cell(0, 0), QStringLiteral("15/03/2010"));
    QCOMPARE(host.prompts.verify(), QString());
}

void TestPaymentsGrid::hostileText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // Passed to enterIntoEditor: true enters the text as a paste, false as typing.
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");   // the label, the amount or the date after the commit

    const QString longDigits(10000, QLatin1Char('9'));
    const QString longText(10000, QLatin1Char('x'));
    const QString emoji = QString::fromUtf8("Loyer \xF0\x9F\x98\x80");
    // Ten thousand digits do not fit as an amount, so the line keeps -10.
    QTest::newRow("10,000 digits in the amount") << 1 << longDigits << true << "" << "-10";
    // An exponent far past range leaves -10 as well, whereas text with no number at all stores 0.
    QTest::newRow("huge exponent in the amount") << 1 << "1e999999" << false << "" << "-10";
    // A 10,000-character label is kept whole.
    QTest::newRow("10,000 characters in the label") << 2 << longText << true << "" << longText;
    QTest::newRow("10,000 characters in the date") << 0 << longText << true << kBadFormat << "15/06/2010";
    // Tab, newline and the control character each become a space in the label: "a b c ".
    QTest::newRow("control characters in the label") << 2 << QString("a\tb\nc\x01") << true << "" << "a b c ";
    QTest::newRow("control characters in the date") << 0 << QString("15/06\n/2010") << true << kBadFormat
                                                     << "15/06/2010";
    // The sign before the digits means no number is read, so the amount becomes 0.
    QTest::newRow("section sign in the amount") << 1 << QString::fromUtf8("§12") << false << "" << "0";
    QTest::newRow("section sign in the label") << 2 << QString::fromUtf8("§ 12") << false << ""
                                               << QString::fromUtf8("§ 12");
    QTest::newRow("emoji in the label") << 2 << emoji << false << "" << emoji;
    // Text that is no date gives kBadFormat, and the earlier date stays.
    QTest::newRow("emoji in the date") << 0 << emoji << false << kBadFormat << "15/06/2010";
    QTest::newRow("emoji in the amount") << 1 << emoji << false << "" << "0";
}

void TestPaymentsGrid::hostileText()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, message);
    QFETCH(QString, stored);

    Host host;
    host.grid->setPayments(lines({payment("15/06/2010", -10, "Acompte")}));
    host.click(0, column);
    test::enterIntoEditor(host.editor(), text, pasted);
    if (!message.isEmpty())
        host.prompts.expectMessage(message, PromptIcon::Information);
    // Clicking row 3 of the same column commits the cell; any message is expected just before.
    host.click(3, column);

    const PaymentLine &line = host.line(0);
    // Each column stores a different type, so the comparison is made on the field the column
    // writes.
    if (column == 0)
        QCOMPARE(formatDate(line.date), stored);
    else if (column == 1)
        QCOMPARE(line.amount.toDouble(), stored.toDouble());
    else
        QCOMPARE(line.label, stored);
    QCOMPARE(host.prompts.verify(), QString());
}

// Ctrl+V and the line menu insert the clipboard's lines, all or none; Ctrl+C gives back the
// selected lines in the form the paste reads.
void TestPaymentsGrid::pasteAndCopyLines()
{
    Host host;
    host.grid->setPayments(lines({payment("01/02/2010", -1, "A"), payment("01/06/2010", -2, "B")}));
    QSignalSpy edited(host.grid, &PaymentsGrid::paymentsEdited);
    QClipboard *clipboard = QApplication::clipboard();

    clipboard->setText(QStringLiteral("Date;Montant;Libellé\n15/03/2010;-1 234,5;X\n20/03/2010;50;Y\n"));
    host.grid->setFocus();
    // No editor is open, so Ctrl+V goes to the grid itself and pastes lines at the current row.
    host.grid->setCurrentCell(1, 0);
    QVERIFY(!host.grid->isEditing());
    QTest::keyClick(host.grid, Qt::Key_V, Qt::ControlModifier);
    // Both lines come in at row 1, the header row is skipped, and B moves down; the change is one
    // paymentsEdited.
    QCOMPARE(describe(host.grid->payments(), 5),
             (QStringList{"01/02/2010 -1 A", "15/03/2010 -1234.5 X", "20/03/2010 50 Y", "01/06/2010 -2 B", "-"}));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(host.cell(1, 1), QStringLiteral(" -1 234,50"));

    host.grid->clearSelection();
    // Selects rows 1 to 2 across all three columns.
    host.grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 2), true);
    QTest::keyClick(host.grid, Qt::Key_C, Qt::ControlModifier);
    const QString copied = clipboard->text();
    // Each selected row becomes one tab-separated line in the shown form, with "+50,00" for the
    // supplement, ready for the paste to read.
    QCOMPARE(copied, QStringLiteral("15/03/2010\t-1 234,50\tX\n20/03/2010\t+50,00\tY\n"));

    // A refused line keeps the whole text out, and says why.
    clipboard->setText(QStringLiteral("15/04/2010\t-3\n31/02/2010\t-4\n15/05/2011\t-5\n"));
    host.prompts.expectMessage(QStringLiteral("Aucun versement n'a été collé :\n"
                                              "Ligne 2 : date illisible « 31/02/2010 »\n"
                                              "Ligne 3 : date hors des dates du calcul « 15/05/2011 »"),
                               PromptIcon::Exclamation);
    host.grid->setFocus();
    QTest::keyClick(host.grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(host.prompts.verify(), QString());
    // The refused paste changed nothing and sent no second paymentsEdited.
    QCOMPARE(describe(host.grid->payments(), 5),
             (QStringList{"01/02/2010 -1 A", "15/03/2010 -1234.5 X", "20/03/2010 50 Y", "01/06/2010 -2 B", "-"}));
    QCOMPARE(edited.count(), 1);

    // The copied lines come back through the line menu, as they were.
    host.grid->setPayments({});
    clipboard->setText(copied);
    host.click(0, 0, Qt::RightButton);
    // Entry 3 is "Coller des versements", which reads the clipboard the same way as Ctrl+V.
    host.lineMenu()->actions()[3]->trigger();
    QCOMPARE(describe(host.grid->payments(), 3), (QStringList{"15/03/2010 -1234.5 X", "20/03/2010 50 Y", "-"}));
    QCOMPARE(edited.count(), 2);
}

// A cell rounding its amount (whole euros, or places past the cents) would hand a paste
// back another payment: the copy holds the exact amount then, and it comes back as it was.
void TestPaymentsGrid::copyOfRoundedAmountsIsExact()
{
    Host host;
    host.grid->setPayments(lines({payment("01/02/2010", -1234.5, "A"), payment("01/03/2010", 200, "B"),
                                  payment("01/04/2010", -1.005, "C")}));
    // Currency 1 rounds the shown amount to " -1 235".
    host.grid->setCurrency(1);
    QCOMPARE(host.cell(0, 1), QStringLiteral(" -1 235"));
    host.grid->setFocus();
    host.grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 2, 2), true);
    QTest::keyClick(host.grid, Qt::Key_C, Qt::ControlModifier);
    // The copy holds the exact amounts, with a comma and no thousands space: "-1234,5", "+200" and
    // "-1,005", not the rounded text.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("01/02/2010\t-1234,5\tA\n01/03/2010\t+200\tB\n01/04/2010\t-1,005\tC\n"));

    host.grid->setPayments({});
    // A current cell at row 0 gives the paste its place in the emptied grid.
    host.grid->setCurrentCell(0, 0);
    QTest::keyClick(host.grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(describe(host.grid->payments(), 4),
             (QStringList{"01/02/2010 -1234.5 A", "01/03/2010 200 B", "01/04/2010 -1.005 C", "-"}));
    QCOMPARE(host.prompts.verify(), QString());
}

// Ctrl+V in an open cell: payments come in at the cell's line as the grid pastes them, what
// was typed kept when the cell takes it; a single value goes into the cell as before.
void TestPaymentsGrid::pasteInAnOpenCell_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("after");
    // Columns: the row and column of the open cell, the text typed into it, the clipboard text,
    // the first four lines afterwards, and the open editor's text.
    QTest::addColumn<QString>("cellText"); // the open editor's text after, "" when it closed

    const QString twoLines = QStringLiteral("15/03/2010\t-3\tX\n20/03/2010\t-4\tY\n");
    // The typed "-5" is committed to A before the two lines are added, and the editor closes.
    QTest::newRow("typed amount kept, lines pasted")
        << 0 << 1 << "-5" << twoLines
        << QStringList{"01/02/2010 -5 A", "15/03/2010 -3 X", "20/03/2010 -4 Y", "01/06/2010 -2 B"} << "";
    // A single year-first line with a separator counts as payments; the label typed in B's cell is
    // kept, and B moves down below the pasted line.
    QTest::newRow("one dated line pasted from a label cell")
        << 1 << 2 << "Solde" << QStringLiteral("2010-04-01;-7")
        << QStringList{"01/02/2010 -1 A", "01/04/2010 -7", "01/06/2010 -2 Solde", "-"} << "";
    // A typed date that is no date is dropped rather than refused, and B keeps 01/06/2010.
    QTest::newRow("refused typed date dropped, lines pasted")
        << 1 << 0 << "32/13/2010" << twoLines
        << QStringList{"01/02/2010 -1 A", "15/03/2010 -3 X", "20/03/2010 -4 Y", "01/06/2010 -2 B"} << "";
    // A typed date past the case's end is also dropped without a message.
    QTest::newRow("typed date past the end dropped")
        << 1 << 0 << "01/01/2011" << twoLines
        << QStringList{"01/02/2010 -1 A", "15/03/2010 -3 X", "20/03/2010 -4 Y", "01/06/2010 -2 B"} << "";
    // Text with no separator goes into the open cell, and the editor stays open with it.
    QTest::newRow("a single value goes into the cell")
        << 0 << 2 << "" << QStringLiteral("Loyer")
        << QStringList{"01/02/2010 -1 Loyer", "01/06/2010 -2 B", "-", "-"} << "Loyer";
    QTest::newRow("a label with a semicolon goes into the cell")
        << 0 << 2 << "" << QStringLiteral("Facture; avoir")
        << QStringList{"01/02/2010 -1 Facture; avoir", "01/06/2010 -2 B", "-", "-"} << "Facture; avoir";
}

void TestPaymentsGrid::pasteInAnOpenCell()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, after);
    QFETCH(QString, cellText);

    Host host;
    host.grid->setPayments(lines({payment("01/02/2010", -1, "A"), payment("01/06/2010", -2, "B")}));
    // An empty `typed` leaves the cell opened and emptied.
    host.type(row, column, typed);
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(host.editor(), Qt::Key_V, Qt::ControlModifier);

    // Editing goes on only when the cell took the clipboard text as its own value.
    QCOMPARE(host.grid->isEditing(), !cellText.isEmpty());
    if (!cellText.isEmpty())
        QCOMPARE(host.editor()->text(), cellText);
    // Commits whatever is still open, so the list can be compared in every row.
    host.grid->commitEdit();
    QCOMPARE(describe(host.grid->payments(), 4), after);
    // The line the cell was open on is not complained about afterwards.
    host.click(5, 0);
    QCOMPARE(host.prompts.verify(), QString());
}

// "Importer des versements…" reads the chosen file, shows its lines, and adds them at the
// menu's line only when the user says so; a refused file changes nothing and says why.
void TestPaymentsGrid::importFromTheLineMenu_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("added");       // the answer to the preview
    QTest::addColumn<QString>("refusal");  // "" when the preview is shown
    QTest::addColumn<QStringList>("after");

    // The file lists 20/03 before 15/03; once added, the lines are sorted by date.
    const QByteArray twoLines("Date;Montant;Libell\xE9\r\n20/03/2010;-1 234,5;Ch\xE8que\r\n15/03/2010;50;Frais\r\n");
    const QStringList unchanged{"01/02/2010 -1 A", "01/06/2010 -2 B", "-", "-"};
    // The two lines are added between A and B, 15/03 first.
    QTest::newRow("added") << twoLines << true << ""
                           << QStringList{"01/02/2010 -1 A", "15/03/2010 50 Frais", "20/03/2010 -1234.5 Chèque",
                                          "01/06/2010 -2 B"};
    QTest::newRow("cancelled") << twoLines << false << "" << unchanged;
    // The second line falls past the case's end, so the whole file is refused and its lines are
    // not shown.
    QTest::newRow("refused") << QByteArray("20/03/2010;-1\r\n20/03/2011;-2\r\n") << false
                             << "Aucun versement du fichier %1 n'a été ajouté :\n"
                                "Ligne 2 : date hors des dates du calcul « 20/03/2011 »"
                             << unchanged;
}

void TestPaymentsGrid::importFromTheLineMenu()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, added);
    QFETCH(QString, refusal);
    QFETCH(QStringList, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banque.csv"));
    QVERIFY(test::writeBytes(path, bytes));
    Host host;
    host.grid->setPayments(lines({payment("01/02/2010", -1, "A"), payment("01/06/2010", -2, "B")}));
    QSignalSpy edited(host.grid, &PaymentsGrid::paymentsEdited);

    // Expected in call order: first the file dialog, which returns `path`, then the preview or the
    // refusal.
    host.prompts.expectOpenFileName(QStringLiteral("Importer des versements"), path);
    if (refusal.isEmpty())
        host.prompts.expectConfirmRows(QStringLiteral("2 versements lus dans %1 :").arg(path), added);
    else
        host.prompts.expectMessage(refusal.arg(path), PromptIcon::Exclamation);
    host.click(1, 0, Qt::RightButton);
    // Entry 4 is the import entry, opened on row 1.
    host.lineMenu()->actions()[4]->trigger();
    QCOMPARE(host.prompts.verify(), QString());
    if (refusal.isEmpty())
        QCOMPARE(host.prompts.shownRows(),
                 (QList<QStringList>{{"Date", "Montant", "Libellé"},
                                     {"20/03/2010", "-1 234,50", QStringLiteral("Chèque")},
                                     {"15/03/2010", "+50,00", "Frais"}}));
    QCOMPARE(describe(host.grid->payments(), 4), after);
    // paymentsEdited fires only when the lines were added.
    QCOMPARE(edited.count(), added ? 1 : 0);
}

QTEST_MAIN(TestPaymentsGrid)
#include "test_paymentsgrid.moc"

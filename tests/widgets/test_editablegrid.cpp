/*
 * Tests how EditableGrid moves its one in-place editor between cells on a key, through a grid
 * subclass that fills five rows of dates and figures and adds nothing else. Host shows a window
 * around that grid, clicks cells at their centres and reads back the current cell, where the
 * editor lies and each cell's text. Each data row clicks a start cell so the editor opens with the
 * focus, sends one key, then checks that the editor followed to the expected cell, stayed open and
 * focused, shows that cell's text, left every cell as it was and drew no prompt.
 */
#include "window/widgets/editablegrid.h"

#include "support/scriptedprompts.h"

#include <QLineEdit>
#include <QtTest>

using namespace moratix;
using moratix::test::ScriptedPrompts;

namespace {

// Five rows make kLastRow 4, the row where Enter and Down have nowhere left to go.
constexpr int kRows = 5;
constexpr int kLastRow = kRows - 1;

// The least a grid adds to EditableGrid: a click opens the cell, a commit writes the text
// back, no checks and no aids. What it shows is the editor's own moves.
class TwoColumnGrid : public EditableGrid {
public:
    TwoColumnGrid(Prompts &prompts, QWidget *parent)
        : EditableGrid(prompts, kRows, 2, QStringLiteral("Editor"), DateEntryRule::paymentCell(), parent)
    {
        for (int row = 0; row < kRows; ++row) {
            // Row 0 holds "01/01/2020|1" and row 4 "05/01/2020|5", so every cell's text differs
            // and an editor opened on the wrong cell shows the wrong text.
            setCell(row, kDateColumn, QStringLiteral("0%1/01/2020").arg(row + 1));
            setCell(row, kFigureColumn, QString::number(row + 1));
        }
        setCurrentCell(0, 0);
    }

protected:
    // Opens the editor on the current cell with no check, so a key's move is all that decides
    // where it ends up.
    void editCurrentCell() override { openEditor(currentRow(), currentColumn()); }
    // Writing the text back as it is lets editorMoves expect every cell unchanged when nothing was
    // typed.
    void commitCellText(int row, int col, const QString &text) override { setCell(row, col, text); }
    void layoutColumns() override
    {
        setColumnWidth(kDateColumn, 100);
        setColumnWidth(kFigureColumn, 80);
    }
    Qt::Alignment cellAlignment(int) const override { return Qt::AlignLeft | Qt::AlignVCenter; }

public:
    // No aid is ever shown here, so the answers they would bring are dropped.
    void acceptCalendarDate(Date) override {}
    void acceptKeypadText(const QString &) override {}
};

struct Host {
    // Declared before the window, so it is destroyed after it: the grid, a child of the window,
    // holds a reference to these prompts until then.
    ScriptedPrompts prompts;
    QWidget window;
    TwoColumnGrid *grid = nullptr;

    Host()
    {
        window.resize(300, 300);
        grid = new TwoColumnGrid(prompts, &window);
        grid->setGeometry(10, 10, 240, 200);
        // The window is shown and activated so that clicks and focus act as in use; each test
        // waits for it to be active before sending anything.
        window.show();
        window.activateWindow();
    }

    // Found by the object name passed to the grid's constructor.
    QLineEdit *editor() const { return grid->findChild<QLineEdit *>(QStringLiteral("Editor")); }
    void click(int row, int col)
    {
        const QModelIndex index = grid->model()->index(row, col);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    QString cell(int row, int col) const { return grid->item(row, col)->text(); }
    QStringList cells() const
    {
        QStringList out;
        for (int row = 0; row < kRows; ++row)
            out << cell(row, 0) + QLatin1Char('|') + cell(row, 1);
        return out;
    }
    // Column first, then row, the same order as the data table's points.
    QPoint current() const { return QPoint(grid->currentColumn(), grid->currentRow()); }
    // The cell the open editor lies over.
    QPoint editorCell() const
    {
        // Reads the cell under the editor's centre, so the check is where the editor really is,
        // not which cell the grid calls current.
        const QModelIndex index = grid->indexAt(editor()->geometry().center());
        return QPoint(index.column(), index.row());
    }
};

} // namespace

class TestEditableGrid : public QObject {
    Q_OBJECT

private slots:
    void editorMoves_data();
    void editorMoves();
    void enterThatOpenedTheCellDoesNotMoveOn();
};

void TestEditableGrid::editorMoves_data()
{
    QTest::addColumn<QPoint>("from");   // (column, row)
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("to");

    // Enter goes from the date to its figure, then from the figure to the next row's date.
    QTest::newRow("Enter in a date goes to its figure") << QPoint(0, 1) << int(Qt::Key_Return) << QPoint(1, 1);
    QTest::newRow("keypad Enter too") << QPoint(0, 1) << int(Qt::Key_Enter) << QPoint(1, 1);
    QTest::newRow("Enter in the last column goes to the next row's date") << QPoint(1, 1) << int(Qt::Key_Return)
                                                                          << QPoint(0, 2);
    QTest::newRow("Enter in the last row's date does nothing") << QPoint(0, kLastRow) << int(Qt::Key_Return)
                                                               << QPoint(0, kLastRow);
    QTest::newRow("Enter in the last row's last column does nothing") << QPoint(1, kLastRow) << int(Qt::Key_Return)
                                                                      << QPoint(1, kLastRow);
    QTest::newRow("left") << QPoint(1, 1) << int(Qt::Key_Left) << QPoint(0, 1);
    QTest::newRow("left in the first column stays") << QPoint(0, 1) << int(Qt::Key_Left) << QPoint(0, 1);
    QTest::newRow("right") << QPoint(0, 1) << int(Qt::Key_Right) << QPoint(1, 1);
    QTest::newRow("right in the last column stays") << QPoint(1, 1) << int(Qt::Key_Right) << QPoint(1, 1);
    QTest::newRow("up") << QPoint(1, 2) << int(Qt::Key_Up) << QPoint(1, 1);
    QTest::newRow("up on the first row stays") << QPoint(0, 0) << int(Qt::Key_Up) << QPoint(0, 0);
    QTest::newRow("down") << QPoint(0, 1) << int(Qt::Key_Down) << QPoint(0, 2);
    QTest::newRow("down on the last row stays") << QPoint(1, kLastRow) << int(Qt::Key_Down) << QPoint(1, kLastRow);
    QTest::newRow("other keys stay in the cell") << QPoint(1, 1) << int(Qt::Key_Home) << QPoint(1, 1);
}

// The editor moves with its cell, keeps the focus and opens on the text the cell shows;
// nothing typed, nothing changes.
void TestEditableGrid::editorMoves()
{
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(QPoint, to);

    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    const QStringList before = host.cells();
    // click takes the row first, hence y before x.
    host.click(from.y(), from.x());
    QVERIFY(host.editor()->hasFocus());
    QTest::keyClick(host.editor(), Qt::Key(key));

    QCOMPARE(host.current(), to);
    QVERIFY(host.editor()->isVisible());
    QVERIFY(host.editor()->hasFocus());
    QCOMPARE(host.editorCell(), to);
    QCOMPARE(host.editor()->text(), host.cell(to.y(), to.x()));
    QCOMPARE(host.cells(), before);
    QCOMPARE(host.prompts.verify(), QString());
}

// The Enter pressed on the grid opens the cell; its release, which reaches the editor,
// does not also move on from it.
void TestEditableGrid::enterThatOpenedTheCellDoesNotMoveOn()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    // Current cell is row 1, column 0, which current() reports as QPoint(0, 1).
    host.grid->setFocus();
    host.grid->setCurrentCell(1, 0);
    QVERIFY(host.grid->hasFocus());
    // Only the press goes to the grid; the editor it opens takes the focus, so the release is sent
    // to the editor. Had that release been taken for Enter, the editor would stand on the figure,
    // QPoint(1, 1).
    QTest::keyPress(host.grid, Qt::Key_Return);
    QVERIFY(host.editor()->hasFocus());
    QTest::keyRelease(host.editor(), Qt::Key_Return);
    QVERIFY(host.editor()->isVisible());
    QCOMPARE(host.current(), QPoint(0, 1));
    QCOMPARE(host.editorCell(), QPoint(0, 1));
    QCOMPARE(host.prompts.verify(), QString());
}

QTEST_MAIN(TestEditableGrid)
#include "test_editablegrid.moc"

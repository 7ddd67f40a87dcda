/*
 * Drives RateGrid inside a real, shown window: clicks on its viewport open the Text1 editor,
 * leaving a cell commits it, and each check compares the cells, the working file Taux.txt on disk,
 * the tableEdited count and the prompts. Host builds the window with its frame, the grid and an
 * outside field to move the focus to, writes the working file, records the grid's hide requests
 * and input-aid requests, then reloads the grid before showing it. The tests cover the sort on
 * load and on commit, where a zero-rate row keeps its place, as well as date and rate parsing, the
 * calendar and keypad hand-off, and failures to read or write the file. Every test ends with
 * prompts.verify() returning an empty string.
 */
#include "window/rates/rategrid.h"

#include "core/common/textfile.h"
#include "window/widgets/datecalendar.h"
#include "window/widgets/floatinginputaids.h"
#include "window/widgets/keypad.h"

#include "support/editortyping.h"
#include "support/readonlyfolder.h"
#include "support/recordedaids.h"
#include "support/scriptedprompts.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::dmy;
using moratix::test::RecordedAids;
using moratix::test::ScriptedPrompts;

namespace {

// The title ScriptedPrompts is built with; missingWorkingFile checks that its only message carries
// it.
const QString kTitle = QStringLiteral("Calcul des Moratix");
// Stored with as few decimals as the rate needs and shown with at least two, so "3,5" shows as "
// 3,50".
const QStringList kThreePeriods{QStringLiteral("01/01/2020;3,5"), QStringLiteral("01/07/2020;3,15"),
                                QStringLiteral("01/01/2021;0,76")};
// The empty rows kept after the periods; a table of n periods always has n + kSpare rows.
constexpr int kSpare = RateGrid::kSpareRows;

// A window with the frame "Table des taux" holding the grid, a field to leave the grid
// for, and the working file in a folder of its own; the grid's requests are recorded.
struct Host {
    // Owns the default folder of the working file; the folder argument of the constructor
    // overrides it, as the unwritable-file test needs.
    QTemporaryDir dir;
    ScriptedPrompts prompts{kTitle};
    QWidget window;
    QGroupBox *frame = nullptr;
    RateGrid *grid = nullptr;
    QLineEdit *elsewhere = nullptr;
    QStringList requests;
    // RecordedAids sets it to the date the calendar was asked to show, and leaves it empty for an
    // empty date cell.
    std::optional<Date> calendarDate;
    // Binds to requests and calendarDate, which is why both are declared above it and so
    // constructed first.
    RecordedAids aids{requests, calendarDate};
    int edits = 0;

    // The default frame is 200 × 480, well inside the 640 × 600 window.
    explicit Host(const std::optional<QStringList> &lines = kThreePeriods, const QString &folder = QString())
        : Host(QSize(200, 480), lines, folder)
    {
    }

    Host(QSize frameSize, const std::optional<QStringList> &lines, const QString &folder = QString())
    {
        workingFile = (folder.isEmpty() ? dir.path() : folder) + QStringLiteral("/Taux.txt");
        // With no lines, no file is written, and the grid starts from whatever is at the path.
        if (lines)
            writeTextLines(workingFile, *lines);
        window.resize(640, 600);
        frame = new QGroupBox(QStringLiteral("Table des taux"), &window);
        frame->setObjectName(QStringLiteral("FraTaux"));
        frame->setGeometry(10, 10, frameSize.width(), frameSize.height());
        grid = new RateGrid(prompts, frame);
        // Inset 8 px on each side and 40 px from the frame's top; for the 200-px frame the grid is
        // 184 px wide.
        grid->setGeometry(8, 40, frameSize.width() - 16, frameSize.height() - 48);
        elsewhere = new QLineEdit(&window);
        elsewhere->setGeometry(300, 10, 120, 24);
        // The file and the aids must be set before the reload below, which reads the file.
        grid->setWorkingFile(workingFile);
        grid->setInputAids(&aids);
        QObject::connect(grid, &RateGrid::popupsHideRequested, [this] { requests << QStringLiteral("hide"); });
        QObject::connect(grid, &RateGrid::tableEdited, [this] { ++edits; });
        // Filled before it is first shown, as the window does at start-up.
        grid->reload();
        window.show();
        window.activateWindow();
        // Waits until the window is active so the clicks and key presses that follow reach the
        // grid and its editor.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    QString workingFile;

    // Looked up by object name each time, since the grid owns the editor.
    QLineEdit *editor() const { return grid->findChild<QLineEdit *>(QStringLiteral("Text1")); }

    // Scrolls first because visualRect of a row out of view lies outside the viewport and a click
    // there would miss.
    QPoint cellCentre(int row, int col) const
    {
        const QModelIndex index = grid->model()->index(row, col);
        grid->scrollTo(index);
        return grid->visualRect(index).center();
    }
    void click(int row, int col) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(row, col)); }
    // Opens the cell and replaces its text as the user types it.
    void type(int row, int col, const QString &text)
    {
        click(row, col);
        QVERIFY(editor()->isVisible());
        editor()->selectAll();
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QTest::keyClicks(editor(), text);
    }
    // The focus goes to another field, as when the user clicks it.
    void leave() { QTest::mouseClick(elsewhere, Qt::LeftButton); }
    void typeAndLeave(int row, int col, const QString &text)
    {
        type(row, col, text);
        leave();
    }

    // Returns an empty string when the cell has no item.
    QString cell(int row, int col) const
    {
        const QTableWidgetItem *it = grid->item(row, col);
        return it ? it->text() : QString();
    }
    // "date|rate" as the cells show them, for the first `count` rows.
    QStringList shown(int count) const
    {
        QStringList out;
        for (int r = 0; r < count; ++r)
            out << cell(r, 0) + QLatin1Char('|') + cell(r, 1);
        return out;
    }
    // An unreadable or missing file reads as the single line "<missing>".
    QStringList file() const { return readTextLines(workingFile).value_or(QStringList{QStringLiteral("<missing>")}); }
    // x is the column and y the row, as in the QPoint expectations below.
    QPoint current() const { return QPoint(grid->currentColumn(), grid->currentRow()); }
    // The cell the open editor lies over.
    QPoint editorCell() const
    {
        const QModelIndex index = grid->indexAt(editor()->geometry().center());
        return QPoint(index.column(), index.row());
    }
    // Only a row wholly inside the viewport counts as in view.
    bool rowInView(int row) const
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        return grid->viewport()->rect().contains(cell);
    }
};

} // namespace

class TestRateGrid : public QObject {
    Q_OBJECT

private slots:
    void shapeOfTheGrid();
    void choosingATableSortsItsFile_data();
    void choosingATableSortsItsFile();
    void choosingATableWithUnreadableLinesKeepsIt_data();
    void choosingATableWithUnreadableLinesKeepsIt();
    void missingWorkingFile();
    void shippedTableShowsEveryRow();
    void rateEntry_data();
    void rateEntry();
    void dateEntry_data();
    void dateEntry();
    void newPeriodWaitsForItsRateThenTakesItsPlace();
    void clearingBothCellsRemovesThePeriod();
    void zeroRatePeriodStaysWhereEntered();
    void movingThroughTheCellsKeepsTheTable();
    void enterFollowsAPeriodTheSortMoved();
    void clickAfterAnEditOpensTheClickedCell();
    void hostCommitsAndReloads();
    void calendarTransfer();
    void keypadTransfer_data();
    void keypadTransfer();
    void calendarAndKeypadFillANewPeriod();
    void aidPlacement();
    void hostileText_data();
    void hostileText();
    void tenThousandRows();
    void unwritableWorkingFile();
};

void TestRateGrid::shapeOfTheGrid()
{
    Host host;
    QCOMPARE(host.grid->objectName(), QStringLiteral("GrilleTaux"));
    QCOMPARE(host.grid->columnCount(), 2);
    QCOMPARE(host.grid->rowCount(), 3 + kSpare);
    QCOMPARE(host.grid->horizontalHeaderItem(0)->text(), QStringLiteral("Date de début"));
    QCOMPARE(host.grid->horizontalHeaderItem(1)->text(), QStringLiteral("Taux"));
    QVERIFY(host.grid->horizontalHeader()->defaultAlignment() & Qt::AlignHCenter);
    // Column 1 keeps 53 px and column 0 takes the rest minus 16: with the 184-px grid, column 0 is
    // 184 − 53 − 16 = 115 px.
    QCOMPARE(host.grid->columnWidth(1), 53);
    QCOMPARE(host.grid->columnWidth(0), host.grid->width() - 53 - 16);

    // Loading shows the three periods and then an empty spare row.
    QCOMPARE(host.shown(4), (QStringList{"01/01/2020| 3,50", "01/07/2020| 3,15", "01/01/2021| 0,76", "|"}));
    QVERIFY(host.grid->item(0, 0)->textAlignment() & Qt::AlignHCenter);
    QVERIFY(host.grid->item(0, 1)->textAlignment() & Qt::AlignRight);
    // Nothing is edited in place: every change goes through Text1.
    QCOMPARE(host.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!host.editor()->isVisible());
    // The file was already sorted, so loading writes it back unchanged.
    QCOMPARE(host.file(), kThreePeriods);
    QCOMPARE(host.edits, 0);

    // The columns follow the grid's width.
    host.grid->resize(host.grid->width() + 40, host.grid->height());
    QCOMPARE(host.grid->columnWidth(1), 53);
    QCOMPARE(host.grid->columnWidth(0), host.grid->width() - 53 - 16);
    QCOMPARE(host.prompts.verify(), QString());
}

void TestRateGrid::choosingATableSortsItsFile_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("written");

    // The dotted rate is written back with a comma.
    QTest::newRow("out of order") << QStringList{"01/07/2020;3,15", "01/01/2020;3.5"}
                                  << QStringList{"01/01/2020;3,5", "01/07/2020;3,15"};
    // The zero-rate row stays second while the others sort around it: 2019 and 2020 end up on
    // either side of the 2018 row.
    QTest::newRow("rate 0 keeps its place") << QStringList{"01/01/2020;3", "01/01/2018;0", "01/01/2019;2"}
                                            << QStringList{"01/01/2019;2", "01/01/2018;0", "01/01/2020;3"};
    // Identical rows collapse into one; only two lines come back from three.
    QTest::newRow("repeated rows merged") << QStringList{"01/01/2021;0,76", "01/01/2021;0,76", "01/07/2021;0,76"}
                                          << QStringList{"01/01/2021;0,76", "01/07/2021;0,76"};
    // Sixty yearly rows from 1960 with a 1959 row appended last; after the sort the 1959 row comes
    // first.
    QTest::newRow("more than 50 rows, last one out of order") << [] {
        QStringList l;
        for (int y = 1960; y < 2020; ++y)
            l << QStringLiteral("01/01/%1;%2").arg(y).arg(y - 1950);
        l << QStringLiteral("01/07/1959;9");
        return l;
    }() << [] {
        QStringList l{QStringLiteral("01/07/1959;9")};
        for (int y = 1960; y < 2020; ++y)
            l << QStringLiteral("01/01/%1;%2").arg(y).arg(y - 1950);
        return l;
    }();
}

void TestRateGrid::choosingATableSortsItsFile()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, written);

    Host host(lines);
    QCOMPARE(host.file(), written);
    // The file is rewritten sorted and the grid shows every period plus the spare rows.
    QCOMPARE(host.grid->rowCount(), written.size() + kSpare);
    QCOMPARE(host.cell(0, 0), written.first().section(QLatin1Char(';'), 0, 0));
    QCOMPARE(host.cell(written.size() - 1, 0), written.last().section(QLatin1Char(';'), 0, 0));
    QCOMPARE(int(host.grid->table().rows.size()), written.size());
    // Choosing a table is not an edit.
    QCOMPARE(host.edits, 0);
    QCOMPARE(host.prompts.verify(), QString());
}

// A line the calculation could not read is said, with its number, and the file is left as
// it is: sorted and written back without it, the line was lost without a word, and two
// rates on one day went on with the later one.
void TestRateGrid::choosingATableWithUnreadableLinesKeepsIt_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("said");

    QTest::newRow("line without a date")
        << QStringList{"01/07/2020;3,15", "texte", "01/01/2020;3,5"}
        << "ligne 2 : pas de « ; » entre la date et le taux dans « texte »";
    QTest::newRow("date that does not exist") << QStringList{"32/01/2020;5", "01/01/2020;3,5"}
                                              << "ligne 1 : date illisible « 32/01/2020 »";
    // The same date with two different rates, unlike the identical rows merged above.
    QTest::newRow("two rates on one day")
        << QStringList{"01/01/2021;1", "01/01/2020;3", "01/01/2021;2"}
        << "ligne 3 : le 01/01/2021 a déjà un autre taux, ligne 1";
}

void TestRateGrid::choosingATableWithUnreadableLinesKeepsIt()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, said);

    Host host;
    // The file is replaced after Host loaded kThreePeriods, so the reload below reads the bad
    // lines.
    QVERIFY(writeTextLines(host.workingFile, lines));
    host.prompts.expectMessageStartingWith(QStringLiteral("La table des taux affichée ne peut pas servir au calcul : ")
                                               + said,
                                           PromptIcon::Exclamation);
    host.grid->reload();
    QCOMPARE(host.prompts.verify(), QString());
    // Nothing is written back, and the bad lines stay in place and in order.
    QCOMPARE(host.file(), lines);
    QCOMPARE(host.edits, 0);
}

// Told once; no empty working file is made in its place.
void TestRateGrid::missingWorkingFile()
{
    Host host(kThreePeriods);
    QFile::remove(host.workingFile);
    host.prompts.expectMessage(QStringLiteral("Fichier Taux.txt non trouvé"), PromptIcon::None);
    host.grid->reload();
    // Only the spare rows remain, and reload does not create the file.
    QCOMPARE(host.grid->rowCount(), kSpare);
    QCOMPARE(host.cell(0, 0), QString());
    QVERIFY(host.grid->table().rows.empty());
    QVERIFY(!QFile::exists(host.workingFile));
    // Exactly one message was shown, under kTitle.
    QCOMPARE(host.prompts.titles(), QStringList{kTitle});
    QCOMPARE(host.prompts.verify(), QString());
}

void TestRateGrid::shippedTableShowsEveryRow()
{
    // Reads the shipped table from the data folder named by the build's MORATIX_SHIPPED_DATA
    // macro.
    const std::optional<QStringList> shipped = readTextLines(QStringLiteral(MORATIX_SHIPPED_DATA "/rates/FrancePart.txt"));
    QVERIFY(shipped);
    QVERIFY(shipped->size() > 50);

    Host host(*shipped);
    QCOMPARE(host.grid->rowCount(), shipped->size() + kSpare);
    for (int r = 0; r < shipped->size(); ++r) {
        const QStringList parts = shipped->at(r).split(QLatin1Char(';'));
        QCOMPARE(host.cell(r, 0), parts[0]);
        // Rate cells show the shipped text after a leading space, so the shipped rates already
        // carry two decimals.
        QCOMPARE(host.cell(r, 1), QLatin1Char(' ') + parts[1]);
    }
    QCOMPARE(host.cell(shipped->size(), 0), QString());
    // The latest periods are in view, with the first empty row under them.
    QVERIFY(host.rowInView(shipped->size() - 1));
    QVERIFY(host.rowInView(shipped->size()));
    // Loading scrolls to the bottom, so the first row is out of view.
    QVERIFY(!host.rowInView(0));
    QCOMPARE(host.prompts.verify(), QString());
}

void TestRateGrid::rateEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inEditor");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("line");   // the period's line in the working file afterwards

    // The editor turns a typed dot into a comma as it is typed, while the cell then shows the rate
    // with at least two decimals.
    QTest::newRow("typed dot becomes a comma") << "4.5" << "4,5" << " 4,50" << "01/07/2020;4,5";
    QTest::newRow("shown with every decimal it has, as computed") << "3,756" << "3,756" << " 3,756" << "01/07/2020;3,756";
    QTest::newRow("negative rate") << "-0.25" << "-0,25" << " -0,25" << "01/07/2020;-0,25";
    // The number is read from the start of the text; what follows it is dropped, and text with no
    // leading number gives 0.
    QTest::newRow("words after the number are dropped") << "12 %" << "12 %" << " 12,00" << "01/07/2020;12";
    QTest::newRow("no number reads as zero") << "abc" << "abc" << " 0,00" << "01/07/2020;0";
    // Blanks count as an emptied cell: the cell stays empty and the file keeps the period's
    // earlier rate.
    QTest::newRow("blanks read as empty") << "   " << "   " << "" << "01/07/2020;3,15";
    QTest::newRow("emptied rate waits") << "" << "" << "" << "01/07/2020;3,15";
    // A rate too large to hold leaves the previous one in the cell and the file.
    QTest::newRow("overflowing rate keeps the old one") << "1e999999" << "1e999999" << " 3,15" << "01/07/2020;3,15";
}

void TestRateGrid::rateEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, inEditor);
    QFETCH(QString, shown);
    QFETCH(QString, line);

    Host host;
    // Row 1 is the 01/07/2020 period, whose rate is 3,15 before the edit.
    host.type(1, 1, typed);
    QCOMPARE(host.editor()->text(), inEditor);
    host.leave();

    QVERIFY(!host.editor()->isVisible());
    QCOMPARE(host.cell(1, 0), QStringLiteral("01/07/2020"));
    QCOMPARE(host.cell(1, 1), shown);
    QCOMPARE(host.file().at(1), line);
    // A half-filled row writes nothing.
    QCOMPARE(host.edits, shown.isEmpty() ? 0 : 1);
    QCOMPARE(host.prompts.verify(), QString());
}

void TestRateGrid::dateEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("file");

    // Changing row 1's date to 05/03/2021 moves that period below 01/01/2021 in both the grid and
    // the file.
    const QStringList moved{"01/01/2020| 3,50", "01/01/2021| 0,76", "05/03/2021| 3,15", "|"};
    const QStringList movedFile{"01/01/2020;3,5", "01/01/2021;0,76", "05/03/2021;3,15"};
    // An unreadable date empties the date cell but leaves the period in the file as it was.
    const QStringList emptied{"01/01/2020| 3,50", "| 3,15", "01/01/2021| 0,76", "|"};
    QTest::newRow("later date moves the period down") << "5/3/2021" << moved << movedFile;
    QTest::newRow("dotted date") << "5.3.2021" << moved << movedFile;
    QTest::newRow("earlier date moves it up")
        << "01/07/2019" << QStringList{"01/07/2019| 3,15", "01/01/2020| 3,50", "01/01/2021| 0,76", "|"}
        << QStringList{"01/07/2019;3,15", "01/01/2020;3,5", "01/01/2021;0,76"};
    QTest::newRow("no such day emptied silently") << "30/02/2021" << emptied << kThreePeriods;
    // Typed dates before 1980 are emptied like days that do not exist.
    QTest::newRow("year before 1980 emptied") << "01/01/1979" << emptied << kThreePeriods;
    QTest::newRow("words emptied") << "demain" << emptied << kThreePeriods;
    QTest::newRow("emptied") << "" << emptied << kThreePeriods;
}

void TestRateGrid::dateEntry()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, file);

    Host host;
    host.typeAndLeave(1, 0, typed);
    QCOMPARE(host.shown(4), shown);
    QCOMPARE(host.file(), file);
    QCOMPARE(host.prompts.verify(), QString());
}

void TestRateGrid::newPeriodWaitsForItsRateThenTakesItsPlace()
{
    Host host;
    // The raw bytes are kept so the check shows the file was not rewritten at all, line ends
    // included.
    const QByteArray before = [&] {
        QFile f(host.workingFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // A date alone in a spare row stays at row 3, unsorted, until its rate arrives.
    host.typeAndLeave(3, 0, QStringLiteral("01/04/2020"));
    QCOMPARE(host.shown(4), (QStringList{"01/01/2020| 3,50", "01/07/2020| 3,15", "01/01/2021| 0,76", "01/04/2020|"}));
    QFile f(host.workingFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    f.close();
    QCOMPARE(host.edits, 0);

    host.type(3, 1, QStringLiteral("2.5"));
    // The editor has already turned the dot into a comma.
    QCOMPARE(host.editor()->text(), QStringLiteral("2,5"));
    host.leave();
    QCOMPARE(host.file(), (QStringList{"01/01/2020;3,5", "01/04/2020;2,5", "01/07/2020;3,15", "01/01/2021;0,76"}));
    QCOMPARE(host.shown(5), (QStringList{"01/01/2020| 3,50", "01/04/2020| 2,50", "01/07/2020| 3,15",
                                         "01/01/2021| 0,76", "|"}));
    // The spare rows stay kSpare after the new period is added.
    QCOMPARE(host.grid->rowCount(), 4 + kSpare);
    QCOMPARE(host.edits, 1);
    // The current cell went with the period.
    QCOMPARE(host.current(), QPoint(1, 1));
    QCOMPARE(host.grid->table().rows[1].start, dmy("01/04/2020"));
    QCOMPARE(host.grid->table().rows[1].rate.toDouble(), 2.5);
    QCOMPARE(host.prompts.verify(), QString());
}

void TestRateGrid::clearingBothCellsRemovesThePeriod()
{
    Host host;
    // Clearing only the date leaves a half-filled row, which writes nothing.
    host.typeAndLeave(1, 0, QString());
    QCOMPARE(host.file(), kThreePeriods);
    QCOMPARE(host.edits, 0);

    // With the rate cleared too, the row is removed and the grid loses a row.
    host.typeAndLeave(1, 1, QString());
    QCOMPARE(host.file(), (QStringList{"01/01/2020;3,5", "01/01/2021;0,76"}));
    QCOMPARE(host.shown(3), (QStringList{"01/01/2020| 3,50", "01/01/2021| 0,76", "|"}));
    QCOMPARE(host.grid->rowCount(), 2 + kSpare);
    QCOMPARE(host.edits, 1);
    QCOMPARE(host.prompts.verify(), QString());
}

void TestRateGrid::zeroRatePeriodStaysWhereEntered()
{
    Host host;
    // A 2010 period with rate 0 stays last instead of sorting ahead of 2020.
    host.typeAndLeave(3, 0, QStringLiteral("01/01/2010"));
    host.typeAndLeave(3, 1, QStringLiteral("0"));
    const QStringList kept{"01/01/2020;3,5", "01/07/2020;3,15", "01/01/2021;0,76", "01/01/2010;0"};
    QCOMPARE(host.file(), kept);
    QCOMPARE(host.cell(3, 0), QStringLiteral("01/01/2010"));
    QCOMPARE(host.cell(3, 1), QStringLiteral(" 0,00"));

    // Later sorts leave it there too.
    host.typeAndLeave(0, 1, QStringLiteral("3,6"));
    QCOMPARE(host.file(), (QStringList{"01/01/2020;3,6", "01/07/2020;3,15", "01/01/2021;0,76", "01/01/2010;0"}));
    QCOMPARE(host.edits, 2);
    QCOMPARE(host.prompts.verify(), QString());
}

// Each move commits the cell it leaves as it was: the table, read back and sorted at every
// commit, stays as it was, and the editor goes on into the empty rows below it.
void TestRateGrid::movingThroughTheCellsKeepsTheTable()
{
    Host host;
    host.click(0, 0);
    // Return on a date cell moves to the rate of the same row, and Return on a rate moves to the
    // next row's date.
    QTest::keyClick(host.editor(), Qt::Key_Return);
    QCOMPARE(host.current(), QPoint(1, 0));
    QTest::keyClick(host.editor(), Qt::Key_Return);
    QCOMPARE(host.current(), QPoint(0, 1));
    // Three Down presses move from row 1 to row 4, the first spare row.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(host.editor(), Qt::Key_Down);

    QCOMPARE(host.current(), QPoint(0, 4));
    QCOMPARE(host.editorCell(), QPoint(0, 4));
    QCOMPARE(host.editor()->text(), QString());
    QCOMPARE(host.file(), kThreePeriods);
    QCOMPARE(host.prompts.verify(), QString());
}

// A date that moves its period sends Enter on to that period's rate, wherever the sort put
// it, and the rate typed there is the one of that period.
void TestRateGrid::enterFollowsAPeriodTheSortMoved()
{
    Host host;
    // The 01/01/2020 period becomes 01/03/2021 and the sort moves it to row 2.
    host.type(0, 0, QStringLiteral("01/03/2021"));
    QTest::keyClick(host.editor(), Qt::Key_Return);
    QCOMPARE(host.shown(3), (QStringList{"01/07/2020| 3,15", "01/01/2021| 0,76", "01/03/2021| 3,50"}));
    QCOMPARE(host.current(), QPoint(1, 2));
    QCOMPARE(host.editorCell(), QPoint(1, 2));
    // The editor starts with the cell's shown text, leading space included.
    QCOMPARE(host.editor()->text(), QStringLiteral(" 3,50"));

    // Typing over the selection replaces " 3,50" with the new rate.
    host.editor()->selectAll();
    QTest::keyClicks(host.editor(), QStringLiteral("4.1"));
    QTest::keyClick(host.editor(), Qt::Key_Return);
    QCOMPARE(host.file(), (QStringList{"01/07/2020;3,15", "01/01/2021;0,76", "01/03/2021;4,1"}));
    // Return after the rate moves to the next row's date, here the empty row 3.
    QCOMPARE(host.current(), QPoint(0, 3));
    QCOMPARE(host.editor()->text(), QString());
    // One edit for the date and one for the rate.
    QCOMPARE(host.edits, 2);
    QCOMPARE(host.prompts.verify(), QString());
}

// The click that ends an edit rewrites and re-sorts the table; the view stays where it was,
// so the cell that opens is the one under the pointer.
void TestRateGrid::clickAfterAnEditOpensTheClickedCell()
{
    const std::optional<QStringList> shipped = readTextLines(QStringLiteral(MORATIX_SHIPPED_DATA "/rates/FrancePart.txt"));
    QVERIFY(shipped);
    Host host(*shipped);
    // Scrolled to the top so that rows 2 and 5 are both visible.
    host.grid->scrollToTop();
    host.type(2, 1, QStringLiteral("9,6"));
    // The point is taken from the view before the click, so it still lands on row 5 only if the
    // commit leaves the view where it was.
    const QPoint target = host.grid->visualRect(host.grid->model()->index(5, 0)).center();
    QTest::mouseClick(host.grid->viewport(), Qt::LeftButton, {}, target);

    QCOMPARE(host.current(), QPoint(0, 5));
    QCOMPARE(host.editorCell(), QPoint(0, 5));
    QCOMPARE(host.editor()->text(), shipped->at(5).section(QLatin1Char(';'), 0, 0));
    QCOMPARE(host.file().at(2), QStringLiteral("01/01/1977;9,6"));
    QCOMPARE(host.prompts.verify(), QString());
}

// Before a calculation or a table switch the host commits the open cell; a reload drops
// what is still open, since it belongs to the table that was replaced.
void TestRateGrid::hostCommitsAndReloads()
{
    Host host;
    host.type(2, 1, QStringLiteral("1,25"));
    // commitEdit closes the editor and writes the row at once.
    host.grid->commitEdit();
    QVERIFY(!host.editor()->isVisible());
    QVERIFY(!host.grid->isEditing());
    QCOMPARE(host.file().at(2), QStringLiteral("01/01/2021;1,25"));
    QCOMPARE(host.edits, 1);

    // The pending "9" in row 0 is dropped by the reload and never counted as an edit.
    host.type(0, 1, QStringLiteral("9"));
    writeTextLines(host.workingFile, {QStringLiteral("01/01/2015;0,93")});
    host.grid->reload();
    QVERIFY(!host.grid->isEditing());
    QVERIFY(!host.editor()->isVisible());
    QCOMPARE(host.file(), QStringList{"01/01/2015;0,93"});
    QCOMPARE(host.shown(2), (QStringList{"01/01/2015| 0,93", "|"}));
    QCOMPARE(host.edits, 1);
    QCOMPARE(host.prompts.verify(), QString());
}

void TestRateGrid::calendarTransfer()
{
    Host host;
    host.grid->setCalendarEnabled(true);

    // A date cell asks for the calendar, showing its date; a rate cell does not.
    host.click(0, 0);
    QCOMPARE(host.requests.filter("calendar").size(), 1);
    QCOMPARE(host.calendarDate, std::optional<Date>(dmy("01/01/2020")));
    host.click(0, 1);
    QCOMPARE(host.requests.filter("calendar").size(), 1);
    host.click(3, 0);
    QCOMPARE(host.requests.filter("calendar").size(), 2);
    // An empty date cell still asks for the calendar, with no date to show.
    QCOMPARE(host.calendarDate, std::optional<Date>());
    // The counter is reset so that the calendar path is measured by itself.
    host.edits = 0;

    // The chosen date replaces what was typed, and the rate cell of its row opens.
    QTest::keyClicks(host.editor(), QStringLiteral("12/12"));
    host.requests.clear();
    host.grid->acceptCalendarDate(dmy("15/02/2020"));
    QCOMPARE(host.cell(3, 0), QStringLiteral("15/02/2020"));
    QVERIFY(host.requests.contains("hide"));
    QCOMPARE(host.editorCell(), QPoint(1, 3));
    QVERIFY(host.editor()->hasFocus());
    // The new row has no rate yet, so nothing is written.
    QCOMPARE(host.file(), kThreePeriods);

    QTest::keyClicks(host.editor(), QStringLiteral("1.5"));
    host.leave();
    // The completed period sorts into row 1 of the file.
    QCOMPARE(host.file(), (QStringList{"01/01/2020;3,5", "15/02/2020;1,5", "01/07/2020;3,15", "01/01/2021;0,76"}));
    QCOMPARE(host.edits, 1);

    // A date for an existing period moves it; its rate cell is the one then opened.
    host.click(0, 0);
    host.grid->acceptCalendarDate(dmy("01/02/2021"));
    host.leave();
    // The 01/01/2020 period moves to 01/02/2021 and goes to the end of the file.
    QCOMPARE(host.file(), (QStringList{"15/02/2020;1,5", "01/07/2020;3,15", "01/01/2021;0,76", "01/02/2021;3,5"}));
    QCOMPARE(host.prompts.verify(), QString());
}

void TestRateGrid::keypadTransfer_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("line");

    QTest::newRow("decimal comma") << "3,5" << " 3,50" << "01/07/2020;3,5";
    QTest::newRow("negative") << "-0,5" << " -0,50" << "01/07/2020;-0,5";
    // The keypad's figure is rounded to hundredths, unlike typed rates such as 3,756, which keep
    // every decimal.
    QTest::newRow("taken to the hundredth") << "2,125" << " 2,13" << "01/07/2020;2,13";
    QTest::newRow("a sign alone is 0") << "-" << " 0,00" << "01/07/2020;0";
    // An empty display changes nothing and asks no popup to hide.
    QTest::newRow("empty display does nothing") << "" << " 3,15" << "01/07/2020;3,15";
}

void TestRateGrid::keypadTransfer()
{
    QFETCH(QString, display);
    QFETCH(QString, shown);
    QFETCH(QString, line);

    Host host;
    host.grid->setKeypadEnabled(true);
    // A date cell does not ask for the keypad, even with the keypad on.
    host.click(1, 0);
    QVERIFY(!host.requests.contains("keypad"));
    host.click(1, 1);
    QVERIFY(host.requests.contains("keypad"));
    // Pressing the keypad's buttons takes the focus from the cell.
    host.leave();
    host.requests.clear();
    // The text still goes to cell (1, 1) after the editor lost the focus.
    host.grid->acceptKeypadText(display);

    QCOMPARE(host.cell(1, 1), shown);
    QCOMPARE(host.file().at(1), line);
    // The keypad's text commits the cell and closes the editor.
    QVERIFY(!host.editor()->isVisible());
    QCOMPARE(host.requests.contains("hide"), !display.isEmpty());
    QCOMPARE(host.prompts.verify(), QString());
}

// Both aids on: the calendar dates a new row, the rate cell then asks for the keypad, and
// the keypad's figure completes the period, which takes its place in the table.
void TestRateGrid::calendarAndKeypadFillANewPeriod()
{
    Host host;
    host.grid->setCalendarEnabled(true);
    host.grid->setKeypadEnabled(true);
    // The empty date cell of spare row 3 asks for the calendar only.
    host.click(3, 0);
    QCOMPARE(host.requests.filter(QRegularExpression("calendar|keypad")), QStringList{"calendar"});
    host.leave();
    host.grid->acceptCalendarDate(dmy("01/10/2020"));
    // Once the calendar date is taken, the rate cell opens and asks for the keypad.
    QCOMPARE(host.requests.filter(QRegularExpression("calendar|keypad")), (QStringList{"calendar", "keypad"}));
    QCOMPARE(host.editorCell(), QPoint(1, 3));
    // Leaving with the rate still empty writes nothing, since the period is only half filled.
    host.edits = 0;
    host.leave();
    QCOMPARE(host.file(), kThreePeriods);
    QCOMPARE(host.edits, 0);

    // The keypad's figure completes row 3, which sorts between 01/07/2020 and 01/01/2021.
    host.grid->acceptKeypadText(QStringLiteral("1,75"));
    QCOMPARE(host.file(), (QStringList{"01/01/2020;3,5", "01/07/2020;3,15", "01/10/2020;1,75", "01/01/2021;0,76"}));
    QCOMPARE(host.shown(4), (QStringList{"01/01/2020| 3,50", "01/07/2020| 3,15", "01/10/2020| 1,75",
                                         "01/01/2021| 0,76"}));
    QCOMPARE(host.edits, 1);
    QCOMPARE(host.prompts.verify(), QString());
}

// Both aids stand 8 pixels right of the frame, level with the row, and never past the
// window's bottom, which the frame reaches here.
void TestRateGrid::aidPlacement()
{
    // The 590-px frame starting 10 px down ends at y = 600, the window's bottom.
    Host host(QSize(200, 590), kThreePeriods);
    FloatingInputAids aids(&host.window);
    // forwardTo makes the recorded requests reach real FloatingInputAids widgets, so their
    // positions can be measured.
    host.aids.forwardTo(&aids);
    host.grid->setCalendarEnabled(true);
    host.grid->setKeypadEnabled(true);
    const int calendarHeight = aids.calendar()->sizeHint().height();
    const int keypadHeight = aids.keypad()->height();
    // The frame starts at x = 10 and is 200 px wide, so frameRight is 210 and the aids stand at x
    // = 218.
    const int frameRight = host.frame->mapTo(&host.window, QPoint(host.frame->width(), 0)).x();
    const int frameBottom = host.frame->mapTo(&host.window, QPoint(0, host.frame->height())).y();
    const auto rowTop = [&](int row) {
        return host.grid->viewport()->mapTo(&host.window, host.grid->visualRect(host.grid->model()->index(row, 0)).topLeft()).y();
    };

    QCOMPARE(frameBottom, host.window.height());
    host.grid->scrollToTop();
    host.click(1, 0);
    QCOMPARE(aids.calendar()->pos(), QPoint(frameRight + 8, rowTop(1)));
    QVERIFY(rowTop(1) + calendarHeight <= frameBottom);

    // Low in the frame: held up so as not to pass its bottom.
    const int last = host.grid->rowCount() - 1;
    host.click(last, 1);
    QVERIFY(rowTop(last) + keypadHeight > frameBottom);
    // The keypad is raised so that its bottom meets frameBottom.
    QCOMPARE(aids.keypad()->pos(), QPoint(frameRight + 8, frameBottom - keypadHeight));
    host.click(last, 0);
    // The calendar is held up the same way when opened from the last row's date.
    QCOMPARE(aids.calendar()->pos(), QPoint(frameRight + 8, frameBottom - calendarHeight));
    QCOMPARE(host.prompts.verify(), QString());
}

void TestRateGrid::hostileText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown");   // the cell afterwards

    const QString longText(10000, QLatin1Char('x'));
    const QString longDigits(10000, QLatin1Char('9'));
    const QString emoji = QString::fromUtf8("4 \xF0\x9F\x98\x80");
    // The pasted column chooses how enterIntoEditor delivers the text, pasted at once or key by
    // key.
    QTest::newRow("10,000 characters in the date") << 0 << longText << true << "";
    // Ten thousand nines overflow, so the old 3,15 stays, as with typed overflow.
    QTest::newRow("10,000 digits in the rate") << 1 << longDigits << true << " 3,15";
    QTest::newRow("10,000 letters in the rate") << 1 << longText << true << " 0,00";
    QTest::newRow("control characters in the date") << 0 << QString("01/07\n/2020") << true << "";
    QTest::newRow("control characters in the rate") << 1 << QString("a\tb\x01") << true << " 0,00";
    QTest::newRow("emoji in the date") << 0 << QString::fromUtf8("\xF0\x9F\x98\x80") << false << "";
    QTest::newRow("emoji after a rate") << 1 << emoji << false << " 4,00";
    // The section sign comes before the digits, so no number leads the text and the rate reads as
    // 0.
    QTest::newRow("section sign in the rate") << 1 << QString::fromUtf8("§12") << false << " 0,00";
}

void TestRateGrid::hostileText()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);

    Host host;
    host.click(1, column);
    test::enterIntoEditor(host.editor(), text, pasted);
    host.leave();

    QCOMPARE(host.cell(1, column), shown);
    // Whatever was typed, the file holds only lines the reader takes back.
    const QStringList lines = host.file();
    // Every line of the file parses back into a row.
    QCOMPARE(parseRateTable(lines).rows.size(), std::size_t(lines.size()));
    for (const QString &l : lines)
        QVERIFY2(QRegularExpression("^\\d\\d/\\d\\d/\\d{4};-?\\d+(,\\d+)?$").match(l).hasMatch(), qPrintable(l));
    QCOMPARE(host.prompts.verify(), QString());
}

void TestRateGrid::tenThousandRows()
{
    QStringList lines;
    Date d = dmy("01/01/1990");
    // kMaxRateRows consecutive days from 01/01/1990 with rates cycling from 1 to 7, all distinct
    // dates and so all kept.
    for (int i = 0; i < kMaxRateRows; ++i) {
        lines << formatDate(d) + QStringLiteral(";") + QString::number(1 + i % 7);
        d = d.plusDays(1);
    }
    Host host(lines);
    QCOMPARE(host.grid->rowCount(), kMaxRateRows + kSpare);
    // d has moved one day past the last row, hence the minus one.
    QCOMPARE(host.cell(kMaxRateRows - 1, 0), formatDate(d.plusDays(-1)));
    QVERIFY(host.rowInView(kMaxRateRows - 1));

    // The edit touches the row before the last and must keep the file at kMaxRateRows lines.
    host.typeAndLeave(kMaxRateRows - 2, 1, QStringLiteral("8,5"));
    QCOMPARE(host.cell(kMaxRateRows - 2, 1), QStringLiteral(" 8,50"));
    QCOMPARE(host.file().size(), kMaxRateRows);
    QCOMPARE(host.file().at(kMaxRateRows - 2), formatDate(d.plusDays(-2)) + QStringLiteral(";8,5"));
    QCOMPARE(host.prompts.verify(), QString());
}

// The edit stays on screen and the user is told; the next change that can be written
// takes it to the file.
void TestRateGrid::unwritableWorkingFile()
{
#ifdef Q_OS_UNIX
    test::ReadOnlyFolder readOnly;
    // The folder is still writable here, so Host can write the initial file before it is locked.
    Host host(kThreePeriods, readOnly.path());
    QVERIFY(readOnly.lock());
    host.prompts.expectMessage(QStringLiteral("La table des taux n'a pas pu être enregistrée dans le fichier ")
                                   + host.workingFile + QStringLiteral("."),
                               PromptIcon::Exclamation);
    // The edit is made through asNobody, with 0 as the lambda's result.
    readOnly.asNobody([&] {
        host.typeAndLeave(1, 1, QStringLiteral("2,2"));
        return 0;
    });
    // The new rate stays in the grid and in table() even though the file kept its earlier lines.
    QCOMPARE(host.cell(1, 1), QStringLiteral(" 2,20"));
    QCOMPARE(host.grid->table().rows[1].rate.toDouble(), 2.2);
    QCOMPARE(host.file(), kThreePeriods);
    // A failed write counts as no edit.
    QCOMPARE(host.edits, 0);
    QCOMPARE(host.prompts.verify(), QString());

    // The owner gets read, write and search rights back, while group and others keep read and
    // search.
    QVERIFY(QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                       | QFile::ExeOther));
    // This write also carries the 2,2 that could not be written earlier.
    host.typeAndLeave(0, 1, QStringLiteral("3,4"));
    QCOMPARE(host.file(), (QStringList{"01/01/2020;3,4", "01/07/2020;2,2", "01/01/2021;0,76"}));
    QCOMPARE(host.edits, 1);
    QCOMPARE(host.prompts.verify(), QString());
#else
    QSKIP("needs a folder the program cannot write");
#endif
}

// Unlike the network test, this one needs a full application object for its widgets.
QTEST_MAIN(TestRateGrid)
#include "test_rategrid.moc"

#include "rategrid.h"

#include "core/calc/ratetablesort.h"
#include "core/common/amountentryrule.h"
#include "core/common/numbermasks.h"
#include "core/common/twips.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace moratix {

namespace {

constexpr int kRateColumnTwips = 800;
// Room kept for the vertical scroll bar beside the date column.
constexpr int kScrollBarReserveTwips = 240;

constexpr int kDateCol = EditableGrid::kDateColumn;
constexpr int kRateCol = EditableGrid::kFigureColumn;

} // namespace

RateGrid::RateGrid(Prompts &prompts, QWidget *parent)
    : EditableGrid(prompts, kSpareRows, 2, QStringLiteral("Text1"), DateEntryRule::rateCell(), parent)
{
    setObjectName(QStringLiteral("GrilleTaux"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    showRateTable();
}

void RateGrid::setWorkingFile(const QString &path) { workingFile_ = path; }

// ---------------------------------------------------------------------------------------
// The table

void RateGrid::reload()
{
    dropEditor();
    // A missing working file has been told about; writing an empty one in its place would
    // let the next calculation run without any rate instead of saying so again.
    if (loadSortedWorkingRateTable(tables_, workingFile_, prompts_)) {
        saveWorkingRateTable(tables_, workingFile_);
        loadWorkingRateTable(tables_, workingFile_, prompts_);
    }
    showRateTable();
}

// In the order every calculation reads the table in (sortRateTable).
void RateGrid::sortTable()
{
    dropEditor();
    sortRateTable(tables_.working);
}

// ---------------------------------------------------------------------------------------
// Display

Qt::Alignment RateGrid::cellAlignment(int col) const
{
    return col == kDateCol ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignRight | Qt::AlignVCenter;
}

void RateGrid::layoutColumns()
{
    setColumnWidth(kRateCol, twipsToPixels(kRateColumnTwips));
    const int rest = width() - twipsToPixels(kRateColumnTwips) - twipsToPixels(kScrollBarReserveTwips);
    setColumnWidth(kDateCol, std::max(rest, twipsToPixels(kRateColumnTwips)));
}

void RateGrid::resizeEvent(QResizeEvent *event)
{
    EditableGrid::resizeEvent(event);
    if (scrollToLatestPending_) {
        scrollToLatest();
        scrollToLatestPending_ = !isVisible();
    }
}

void RateGrid::showEvent(QShowEvent *event)
{
    QTableWidget::showEvent(event);
    if (scrollToLatestPending_) {
        scrollToLatest();
        scrollToLatestPending_ = false;
    }
}

void RateGrid::showRateTable()
{
    dropEditor();
    const std::vector<RatePeriod> &rows = tables_.working.rows;
    setUpdatesEnabled(false);
    clearContents();
    setRowCount(static_cast<int>(rows.size()) + kSpareRows);
    setHorizontalHeaderLabels({QStringLiteral("Date de début"), QStringLiteral("Taux")});
    layoutColumns();
    // Rows without a date stay empty at their own place.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].start.isNull())
            continue;
        const int r = static_cast<int>(i);
        setCell(r, kDateCol, formatDate(rows[i].start));
        setCell(r, kRateCol, RatePeriodEdits::rateText(rows[i].rate));
    }
    setCurrentIndex(QModelIndex());
    setUpdatesEnabled(true);
    scrollToLatest();
    if (!isVisible())
        scrollToLatestPending_ = true;
}

// The last period stands at the bottom of the view with one empty row under it, where the
// next period is typed.
void RateGrid::scrollToLatest()
{
    const int last = periods_.lastDatedRow();
    if (last < 0)
        scrollToTop();
    else
        scrollTo(model()->index(std::min(last + 1, rowCount() - 1), kDateCol), QAbstractItemView::PositionAtBottom);
}

// ---------------------------------------------------------------------------------------
// Opening and committing the editor

void RateGrid::editRateCell()
{
    if (isEditing())
        commitRateCell();
    const int row = currentRow();
    const int col = currentColumn();
    if (row < 0 || col < 0)
        return;
    openEditor(row, col);
}
void RateGrid::commitRateCell() { commitEdit(); }

void RateGrid::commitCellText(int row, int col, const QString &text)
{
    if (row < 0 || row >= rowCount() || (col != kDateCol && col != kRateCol))
        return;
    if (col == kDateCol) {
        setCell(row, col, periods_.takeDate(row, text));
    } else if (const std::optional<QString> shown = periods_.takeRate(row, text)) {
        setCell(row, col, *shown);
    }

    // A half-filled row waits for its other cell.
    const bool dateFilled = !cellText(row, kDateCol).isEmpty();
    const bool rateFilled = !cellText(row, kRateCol).isEmpty();
    if (dateFilled != rateFilled)
        return;
    writeSortAndShow(row, col);
}

// The working file is written, read back, sorted, written and read again, so that what the
// grid shows is exactly what the next calculation will read.
void RateGrid::writeSortAndShow(int editedRow, int editedCol)
{
    const RatePeriod edited = periods_.periodAt(editedRow);
    int keepRow = currentRow();
    int keepCol = currentColumn();
    if (keepRow < 0 || keepCol < 0) {
        keepRow = editedRow;
        keepCol = editedCol;
    }
    // Where the sort takes the edited period, the current cell goes with it: Enter, the
    // arrows and the calendar then carry on with the period the user was typing, not with
    // whichever period the sort brought to its old row.
    const bool follow = keepRow == editedRow && !edited.start.isNull();
    // The view stays as it was: the click that ended the edit lands on the cell under the
    // pointer.
    const int scroll = verticalScrollBar()->value();

    const bool written = saveWorkingRateTable(tables_, workingFile_);
    if (written) {
        loadWorkingRateTable(tables_, workingFile_, prompts_);
        sortTable();
        saveWorkingRateTable(tables_, workingFile_);
        loadWorkingRateTable(tables_, workingFile_, prompts_);
    } else {
        // The typed periods stay on screen, in the order a read-back would give them, and
        // go to the file with the next change that can be written.
        tables_.working = parseRateTable(rateTableLines(tables_.working));
        sortTable();
    }
    showRateTable();

    if (follow) {
        const int best = periods_.rowNearestTo(edited, editedRow);
        if (best >= 0)
            keepRow = best;
    }
    keepRow = std::min(keepRow, rowCount() - 1);
    setCurrentCell(keepRow, keepCol);
    verticalScrollBar()->setValue(scroll);

    if (written)
        emit tableEdited();
    else
        message(QStringLiteral("La table des taux n'a pas pu être enregistrée dans le fichier %1.").arg(workingFile_),
                PromptIcon::Exclamation);
}

// ---------------------------------------------------------------------------------------
// Placement of the calendar and the keypad

// Both aids stand right of the frame holding the grid, level with the row as it shows,
// scrolled or not: the narrow grid keeps its rates in view, the date beside its rate.
AidSpot RateGrid::aidSpot(int row, int) const
{
    const QWidget *frame = holdingFrame();
    const QRect cell = visualRect(model()->index(row, kDateCol));
    const int top = viewport()->mapTo(frame, cell.topLeft()).y();
    return AidSpot(frame, QRect(0, top, frame->width(), cell.height()));
}

// ---------------------------------------------------------------------------------------
// Calendar and keypad transfers

void RateGrid::acceptCalendarDate(Date date)
{
    // The chosen date replaces whatever was typed in the date cell; a rate being typed is
    // kept.
    if (isEditing()) {
        if (editCol() == kDateCol)
            dropEditor();
        else
            commitRateCell();
    }
    const int row = currentRow();
    if (row < 0 || dateRule_.check(formatDate(date)).verdict != DateEntry::Verdict::Accepted)
        return;
    periods_.periodAt(row).start = date;
    setCell(row, kDateCol, formatDate(date));
    emit popupsHideRequested();
    setFocus(Qt::OtherFocusReason);
    setCurrentCell(row, kRateCol);
    editRateCell();
}

void RateGrid::acceptKeypadText(const QString &display)
{
    takeKeypadFigure(display);
    emit focusAfficherRequested();
}

void RateGrid::takeKeypadFigure(const QString &display)
{
    if (display.trimmed().isEmpty())
        return;
    // The keypad's figure replaces whatever was typed in the rate cell.
    if (isEditing()) {
        if (editCol() == kRateCol)
            dropEditor();
        else
            commitRateCell();
    }
    const int row = currentRow();
    if (row < 0)
        return;
    // Taken as the cell shows it, to the hundredth, and committed as if typed there.
    const AmountEntry entry = AmountEntryRule::rateCell().check(display);
    const QString text = entry.verdict == AmountEntry::Verdict::Accepted
        ? QLatin1Char(' ') + formatNumber(entry.value, NumberMask::Rate2)
        : display;
    setCurrentCell(row, kRateCol);
    commitCellText(row, kRateCol, text);
    emit popupsHideRequested();
}

} // namespace moratix

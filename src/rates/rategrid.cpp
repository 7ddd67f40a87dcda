#include "rategrid.h"

#include "common/datevalidity.h"
#include "common/numbermasks.h"
#include "common/numberparse.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace moratix {

namespace {

// The window was laid out in twips; 15 twips make a pixel at 100 % scaling.
constexpr int px(int twips) { return twips / 15; }

constexpr int kRateColumnTwips = 800;
// Room kept for the vertical scroll bar beside the date column.
constexpr int kScrollBarReserveTwips = 240;
// The aids stand this far right of the frame that holds the grid.
constexpr int kAidGapTwips = 120;
constexpr int kDefaultCalendarHeight = 190;
constexpr int kDefaultKeypadHeight = px(2775);

// Beyond this a rate is a typing accident (a run of digits, an exponent): no table holds
// such a rate, and it would not survive the single-precision rate of the table. The row
// keeps the rate it had.
constexpr double kLargestRate = 10000.0;

constexpr int kDateCol = 0;
constexpr int kRateCol = 1;

QString rateText(float rate)
{
    return QLatin1Char(' ') + formatNumber(static_cast<double>(rate), NumberMask::Rate2);
}

// A pasted text may carry tabs, line breaks or other control characters.
QString withoutControlCharacters(QString text)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return text;
}

bool isMoveKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left || key == Qt::Key_Up
        || key == Qt::Key_Right || key == Qt::Key_Down;
}

} // namespace

RateGrid::RateGrid(Prompts &prompts, QWidget *parent)
    : QTableWidget(kSpareRows, 2, parent),
      prompts_(prompts),
      title_(QStringLiteral("Calcul des Moratix")),
      calendarHeight_(kDefaultCalendarHeight),
      keypadHeight_(kDefaultKeypadHeight)
{
    setObjectName(QStringLiteral("GrilleTaux"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    editor_ = new QLineEdit(viewport());
    editor_->setObjectName(QStringLiteral("Text1"));
    editor_->setContextMenuPolicy(Qt::PreventContextMenu);
    editor_->hide();
    editor_->installEventFilter(this);

    connect(this, &QAbstractItemView::clicked, this, [this] { EditRateCell(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });

    ShowRateTable();
}

void RateGrid::setWorkingFile(const QString &path) { workingFile_ = path; }
void RateGrid::setTitle(const QString &title) { title_ = title; }
void RateGrid::setCalendarEnabled(bool enabled) { calendarEnabled_ = enabled; }
void RateGrid::setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }

void RateGrid::setAidHeights(int calendarHeight, int keypadHeight)
{
    calendarHeight_ = calendarHeight;
    keypadHeight_ = keypadHeight;
}

// ---------------------------------------------------------------------------------------
// The table

void RateGrid::reload()
{
    dropEditor();
    // A missing working file has been told about; writing an empty one in its place would
    // let the next calculation run without any rate instead of saying so again.
    if (LoadWorkingRateTable(tables_, workingFile_, prompts_, title_)) {
        SortRateTable();
        SaveWorkingRateTable(tables_, workingFile_);
        LoadWorkingRateTable(tables_, workingFile_, prompts_, title_);
    }
    ShowRateTable();
}

// Only the dated rows with a rate change places; they are ordered by start date in the
// places those rows hold, and a stable sort keeps periods of the same day in the order
// they were written. A row of rate 0 stays where it is: that is how a period typed with an
// earlier date than the periods above it keeps the place the user gave it. A row without
// a date (a line the reader could not take, or a row being typed) stays too, so that it
// never jumps ahead of the table, where it would end the rate lookup. Every row of the
// table takes part, however long the table is.
void RateGrid::SortRateTable()
{
    dropEditor();
    std::vector<RatePeriod> &rows = tables_.working.rows;
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].start.isNull() && rows[i].rate != 0.0f)
            places.push_back(i);
    std::vector<RatePeriod> periods;
    periods.reserve(places.size());
    for (std::size_t i : places)
        periods.push_back(rows[i]);
    std::stable_sort(periods.begin(), periods.end(),
                     [](const RatePeriod &a, const RatePeriod &b) { return a.start < b.start; });
    for (std::size_t k = 0; k < places.size(); ++k)
        rows[places[k]] = periods[k];
}

RatePeriod &RateGrid::periodAt(int row)
{
    std::vector<RatePeriod> &rows = tables_.working.rows;
    if (static_cast<std::size_t>(row) >= rows.size())
        rows.resize(static_cast<std::size_t>(row) + 1);
    return rows[static_cast<std::size_t>(row)];
}

// ---------------------------------------------------------------------------------------
// Display

QString RateGrid::cellText(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void RateGrid::setCell(int row, int col, const QString &text)
{
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        if (text.isEmpty())
            return;
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(col == kDateCol ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, col, it);
    }
    it->setText(text);
}

void RateGrid::layoutColumns()
{
    setColumnWidth(kRateCol, px(kRateColumnTwips));
    const int rest = width() - px(kRateColumnTwips) - px(kScrollBarReserveTwips);
    setColumnWidth(kDateCol, std::max(rest, px(kRateColumnTwips)));
}

void RateGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    layoutColumns();
    if (editorOpen_)
        placeEditor();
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

void RateGrid::ShowRateTable()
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
        setCell(r, kRateCol, rateText(rows[i].rate));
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
    const std::vector<RatePeriod> &rows = tables_.working.rows;
    int last = -1;
    for (std::size_t i = rows.size(); i-- > 0;)
        if (!rows[i].start.isNull()) {
            last = static_cast<int>(i);
            break;
        }
    if (last < 0)
        scrollToTop();
    else
        scrollTo(model()->index(std::min(last + 1, rowCount() - 1), kDateCol), QAbstractItemView::PositionAtBottom);
}

// ---------------------------------------------------------------------------------------
// Opening and committing the editor

void RateGrid::EditRateCell()
{
    if (editorOpen_)
        CommitRateCell();
    const int row = currentRow();
    const int col = currentColumn();
    if (row < 0 || col < 0)
        return;
    editRow_ = row;
    editCol_ = col;
    scrollTo(model()->index(row, col));
    const QString text = cellText(row, col);

    if (col == kDateCol) {
        editor_->setAlignment(Qt::AlignCenter);
        if (calendarEnabled_) {
            std::optional<Date> current;
            if (IsValidDate(text))
                current = parseDate(text);
            emit calendarRequested(aidPosition(row, calendarHeight_), current);
        }
    } else {
        editor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (keypadEnabled_)
            emit keypadRequested(aidPosition(row, keypadHeight_));
    }

    editorOpen_ = true;
    pendingKeyUp_ = 0;
    placeEditor();
    editor_->setText(text);
    editor_->selectAll();
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
}

void RateGrid::placeEditor()
{
    const QRect cell = visualRect(model()->index(editRow_, editCol_));
    editor_->setGeometry(cell.left(), cell.top() + 1, std::max(cell.width() - 4, 1), std::max(cell.height() - 2, 1));
}

// Closes the editor without taking its text.
void RateGrid::dropEditor()
{
    if (!editorOpen_)
        return;
    editorOpen_ = false;
    if (editor_->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    editor_->clear();
}

void RateGrid::CommitRateCell()
{
    if (!editorOpen_)
        return;
    // Closed first: moving the focus below runs the editor's focus-out, which comes back here.
    editorOpen_ = false;
    const QString text = withoutControlCharacters(editor_->text());
    if (editor_->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    editor_->clear();
    commitCellText(editRow_, editCol_, text);
}

void RateGrid::commitEdit() { CommitRateCell(); }

void RateGrid::commitCellText(int row, int col, const QString &text)
{
    if (row < 0 || row >= rowCount() || (col != kDateCol && col != kRateCol))
        return;
    RatePeriod &period = periodAt(row);

    if (col == kDateCol) {
        // A date that cannot be taken is not reported: the cell is emptied.
        if (IsValidDate(text)) {
            period.start = *parseDate(text);
            setCell(row, col, formatDate(period.start));
        } else {
            period.start = Date{};
            setCell(row, col, QString());
        }
    } else {
        QString number = text;
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        if (number.trimmed().isEmpty()) {
            period.rate = 0.0f;
            setCell(row, col, QString());
        } else {
            // Words read as 0 and show as 0,00.
            const double v = leadingNumber(number);
            if (std::isfinite(v) && std::fabs(v) <= kLargestRate) {
                period.rate = v == 0.0 ? 0.0f : static_cast<float>(v);
                setCell(row, col, rateText(period.rate));
            }
        }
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
    const RatePeriod edited = periodAt(editedRow);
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

    const bool written = SaveWorkingRateTable(tables_, workingFile_);
    if (written) {
        LoadWorkingRateTable(tables_, workingFile_, prompts_, title_);
        SortRateTable();
        SaveWorkingRateTable(tables_, workingFile_);
        LoadWorkingRateTable(tables_, workingFile_, prompts_, title_);
    } else {
        // The typed periods stay on screen, in the order a read-back would give them, and
        // go to the file with the next change that can be written.
        tables_.working = parseRateTable(rateTableLines(tables_.working));
        SortRateTable();
    }
    ShowRateTable();

    if (follow) {
        const std::vector<RatePeriod> &rows = tables_.working.rows;
        int best = -1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].start != edited.start || rows[i].rate != edited.rate)
                continue;
            const int r = static_cast<int>(i);
            if (best < 0 || std::abs(r - editedRow) < std::abs(best - editedRow))
                best = r;
        }
        if (best >= 0)
            keepRow = best;
    }
    keepRow = std::min(keepRow, rowCount() - 1);
    setCurrentCell(keepRow, keepCol);
    verticalScrollBar()->setValue(scroll);

    if (written)
        emit tableEdited();
    else
        prompts_.message(QStringLiteral("La table des taux n'a pas pu être enregistrée dans le fichier %1.")
                             .arg(workingFile_),
                         PromptIcon::Exclamation, title_);
}

// ---------------------------------------------------------------------------------------
// Events

void RateGrid::mousePressEvent(QMouseEvent *event)
{
    // The cell being edited takes the typed text before the click moves anything.
    CommitRateCell();
    QTableWidget::mousePressEvent(event);
}

void RateGrid::keyPressEvent(QKeyEvent *event)
{
    // The grid itself has no editing keys; Enter and F2 open the cell, so that a cell can
    // be filled without the mouse.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F2)
        && currentRow() >= 0) {
        event->accept();
        EditRateCell();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void RateGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    emit popupsHideRequested();
}

bool RateGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != editor_)
        return QTableWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusOut: {
        // A popup or another application taking the focus does not leave the cell.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            CommitRateCell();
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isMoveKey(key->key())) {
            if (!key->isAutoRepeat())
                pendingKeyUp_ = key->key();
            // Left and right still move the caret; the others would reach the grid.
            return key->key() != Qt::Key_Left && key->key() != Qt::Key_Right;
        }
        // The decimal comma only in the rate: a date typed with dots reads as a date, where
        // commas would make it one that is silently dropped.
        if (editCol_ == kRateCol && key->text() == QLatin1String(".")) {
            editor_->insert(QStringLiteral(","));
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only the release of a key pressed in this editor: the Enter that opened the cell
        // from the grid must not move it on.
        if (!key->isAutoRepeat() && isMoveKey(key->key()) && key->key() == pendingKeyUp_) {
            pendingKeyUp_ = 0;
            onText1KeyUp(key->key());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QTableWidget::eventFilter(watched, event);
}

void RateGrid::onText1KeyUp(int key)
{
    const int row = currentRow();
    const int col = currentColumn();
    const int lastRow = rowCount() - 1;
    const int lastCol = columnCount() - 1;
    if (row < 0 || col < 0)
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (row >= lastRow)
            return;
        if (col == kDateCol)
            moveEditorTo(0, +1);
        else
            moveEditorTo(+1, -col);
        break;
    case Qt::Key_Left:
        if (col > 0)
            moveEditorTo(0, -1);
        break;
    case Qt::Key_Up:
        if (row > 0)
            moveEditorTo(-1, 0);
        break;
    case Qt::Key_Right:
        if (col < lastCol)
            moveEditorTo(0, +1);
        break;
    case Qt::Key_Down:
        if (row < lastRow)
            moveEditorTo(+1, 0);
        break;
    default:
        break;
    }
}

// The step is taken from where the commit leaves the current cell, which follows the
// edited period when the sort moves it.
void RateGrid::moveEditorTo(int rowStep, int colStep)
{
    CommitRateCell();
    setFocus(Qt::OtherFocusReason);
    const int row = currentRow();
    const int col = currentColumn();
    if (row < 0 || col < 0)
        return;
    setCurrentCell(std::clamp(row + rowStep, 0, rowCount() - 1), std::clamp(col + colStep, 0, columnCount() - 1));
    EditRateCell();
}

// The editor lives in the viewport and scrolls with its cell; once the cell leaves the
// view the edit is committed rather than typed into something unseen.
void RateGrid::onScrolled()
{
    if (!editorOpen_)
        return;
    const QRect cell = visualRect(model()->index(editRow_, editCol_));
    if (viewport()->rect().contains(cell))
        placeEditor();
    else
        CommitRateCell();
}

// ---------------------------------------------------------------------------------------
// Placement of the calendar and the keypad

// Right of the frame that holds the grid, level with the row as it shows, scrolled or not;
// moved up so as not to pass the frame's bottom.
QPoint RateGrid::aidPosition(int row, int aidHeight) const
{
    const QWidget *win = window();
    const QWidget *frame = parentWidget() && parentWidget() != win ? parentWidget() : this;
    const QPoint frameTopLeft = frame == win ? QPoint(0, 0) : frame->mapTo(win, QPoint(0, 0));
    const int frameBottom = frameTopLeft.y() + frame->height();
    const QRect cell = visualRect(model()->index(row, kDateCol));
    int top = viewport()->mapTo(win, cell.topLeft()).y();
    if (top + aidHeight > frameBottom)
        top = frameBottom - aidHeight;
    top = std::max(top, 0);
    return QPoint(frameTopLeft.x() + frame->width() + px(kAidGapTwips), top);
}

// ---------------------------------------------------------------------------------------
// Calendar and keypad transfers

void RateGrid::acceptCalendarDate(Date date)
{
    // The chosen date replaces whatever was typed in the date cell; a rate being typed is
    // kept.
    if (editorOpen_) {
        if (editCol_ == kDateCol)
            dropEditor();
        else
            CommitRateCell();
    }
    const int row = currentRow();
    if (row < 0 || !IsValidDate(formatDate(date)))
        return;
    periodAt(row).start = date;
    setCell(row, kDateCol, formatDate(date));
    emit popupsHideRequested();
    setFocus(Qt::OtherFocusReason);
    setCurrentCell(row, kRateCol);
    EditRateCell();
}

void RateGrid::acceptKeypadText(const QString &display)
{
    if (display.trimmed().isEmpty())
        return;
    // The keypad's figure replaces whatever was typed in the rate cell.
    if (editorOpen_) {
        if (editCol_ == kRateCol)
            dropEditor();
        else
            CommitRateCell();
    }
    const int row = currentRow();
    if (row < 0)
        return;
    // Taken as the cell shows it, to the hundredth, and committed as if typed there.
    const double v = leadingNumberFrench(display);
    const QString text = std::isfinite(v) && std::fabs(v) <= kLargestRate
        ? QLatin1Char(' ') + formatNumber(v, NumberMask::Rate2)
        : display;
    setCurrentCell(row, kRateCol);
    commitCellText(row, kRateCol, text);
    emit popupsHideRequested();
}

} // namespace moratix

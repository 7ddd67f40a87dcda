#include "editablegrid.h"



#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace moratix {

namespace {

// A pasted text may carry tabs, line breaks or other control characters; a line break
// would split its line in the file the grid is written to.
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

EditableGrid::EditableGrid(Prompts &prompts, int rows, int columns, const QString &editorName,
                           DateEntryRule dateRule, QWidget *parent)
    : QTableWidget(rows, columns, parent),
      prompts_(prompts),
      dateRule_(dateRule)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);

    editor_ = new QLineEdit(viewport());
    editor_->setObjectName(editorName);
    editor_->setContextMenuPolicy(Qt::PreventContextMenu);
    editor_->hide();
    editor_->installEventFilter(this);

    connect(editor_, &QLineEdit::textEdited, this, &EditableGrid::editorTyped);
    connect(this, &QAbstractItemView::clicked, this, [this] { editCurrentCell(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
}

void EditableGrid::setInputAids(InputAids *aids) { aids_ = aids; }
void EditableGrid::setCalendarEnabled(bool enabled) { calendarEnabled_ = enabled; }
void EditableGrid::setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }

void EditableGrid::message(const QString &text, PromptIcon icon)
{
    prompts_.message(text, icon);
}

// ---------------------------------------------------------------------------------------
// Cells

QString EditableGrid::cellText(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void EditableGrid::setCell(int row, int col, const QString &text)
{
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        if (text.isEmpty())
            return;
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(cellAlignment(col));
        setItem(row, col, it);
    }
    it->setText(text);
}

// ---------------------------------------------------------------------------------------
// Opening and committing the editor

void EditableGrid::openEditor(int row, int col)
{
    editRow_ = row;
    editCol_ = col;
    scrollTo(model()->index(row, col));
    const QString text = cellText(row, col);

    editor_->setAlignment(cellAlignment(col));
    editorOpen_ = true;
    openedText_ = text;
    pendingKeyUp_ = 0;
    placeEditor();
    requestAid(row, col, text);

    editor_->setText(text);
    editor_->selectAll();
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
}

// The answer goes to the grid only while it lives: the aids belong to the window and may
// outlast it.
void EditableGrid::requestAid(int row, int col, const QString &text)
{
    if (!aids_)
        return;
    const QPointer<EditableGrid> grid(this);
    if (col == kDateColumn && calendarEnabled_) {
        std::optional<Date> current;
        if (const DateEntry entry = dateRule_.check(text); entry.verdict == DateEntry::Verdict::Accepted)
            current = entry.date;
        aids_->requestDate(aidSpot(row, col), current, [grid](Date date) {
            if (grid)
                grid->acceptCalendarDate(date);
        });
    } else if (col == kFigureColumn && keypadEnabled_) {
        aids_->requestFigure(aidSpot(row, col), [grid](const QString &display) {
            if (grid)
                grid->acceptKeypadText(display);
        });
    }
}

void EditableGrid::placeEditor()
{
    const QRect cell = visualRect(model()->index(editRow_, editCol_));
    editor_->setGeometry(cell.left(), cell.top() + 1, std::max(cell.width() - 4, 1), std::max(cell.height() - 2, 1));
}

void EditableGrid::dropEditor()
{
    if (!editorOpen_)
        return;
    editorOpen_ = false;
    if (editor_->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    editor_->clear();
}

QString EditableGrid::editorText() const { return withoutControlCharacters(editor_->text()); }

void EditableGrid::commitEdit()
{
    if (!editorOpen_)
        return;
    // Closed first: moving the focus below runs the editor's focus-out, which comes back here.
    editorOpen_ = false;
    const QString text = editorText();
    if (editor_->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    editor_->clear();
    commitCellText(editRow_, editCol_, text);
}

// ---------------------------------------------------------------------------------------
// Events

void EditableGrid::mousePressEvent(QMouseEvent *event)
{
    // The cell being edited takes the typed text before the click moves anything.
    commitEdit();
    QTableWidget::mousePressEvent(event);
}

void EditableGrid::keyPressEvent(QKeyEvent *event)
{
    // The grid itself has no editing keys; Enter and F2 open the cell, so that a cell can
    // be filled without the mouse.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F2)
        && currentRow() >= 0) {
        event->accept();
        editCurrentCell();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void EditableGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    emit popupsHideRequested();
}

void EditableGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    layoutColumns();
    if (editorOpen_)
        placeEditor();
}

bool EditableGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != editor_)
        return QTableWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusOut: {
        // A popup or another application taking the focus does not leave the cell.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            commitEdit();
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tab goes from cell to cell as in a spreadsheet: leaving the grid from a cell in the
        // middle sent what was typed for the next cells into the fields after the grid.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return tabToNextCell(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
        if (isMoveKey(key->key())) {
            if (!key->isAutoRepeat())
                pendingKeyUp_ = key->key();
            // Left and right still move the caret; the others would reach the grid.
            return key->key() != Qt::Key_Left && key->key() != Qt::Key_Right;
        }
        // The decimal comma only among the figures: a date typed with dots reads as a date,
        // and a text keeps its dots.
        if (editCol_ == kFigureColumn && key->text() == QLatin1String(".")) {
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
            onEditorKeyUp(key->key());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QTableWidget::eventFilter(watched, event);
}

// Enter goes on to the next cell, then to the start of the next row; the arrows move one
// cell and stop at the edges.
void EditableGrid::onEditorKeyUp(int key)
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
        if (col < lastCol)
            moveEditorBy(0, +1);
        else
            moveEditorBy(+1, -col);
        break;
    case Qt::Key_Left:
        if (col > 0)
            moveEditorBy(0, -1);
        break;
    case Qt::Key_Up:
        if (row > 0)
            moveEditorBy(-1, 0);
        break;
    case Qt::Key_Right:
        if (col < lastCol)
            moveEditorBy(0, +1);
        break;
    case Qt::Key_Down:
        if (row < lastRow)
            moveEditorBy(+1, 0);
        break;
    default:
        break;
    }
}

// True when the key stayed in the grid; past its first or last cell it leaves the grid as
// Tab leaves any field.
bool EditableGrid::tabToNextCell(bool backward)
{
    const int row = currentRow();
    const int col = currentColumn();
    if (row < 0 || col < 0)
        return false;
    const int lastCol = columnCount() - 1;
    if (backward) {
        if (row == 0 && col == 0)
            return false;
        moveEditorBy(col > 0 ? 0 : -1, col > 0 ? -1 : lastCol);
    } else {
        if (row == rowCount() - 1 && col == lastCol)
            return false;
        moveEditorBy(col < lastCol ? 0 : +1, col < lastCol ? +1 : -col);
    }
    return true;
}

// The step is taken from where the commit leaves the current cell: a grid that sorts its
// rows on commit moves the current cell with the edited row.
void EditableGrid::moveEditorBy(int rowStep, int colStep)
{
    commitEdit();
    setFocus(Qt::OtherFocusReason);
    const int row = currentRow();
    const int col = currentColumn();
    if (row < 0 || col < 0)
        return;
    setCurrentCell(std::clamp(row + rowStep, 0, rowCount() - 1), std::clamp(col + colStep, 0, columnCount() - 1));
    editCurrentCell();
}

// The editor lives in the viewport and scrolls with its cell; once the cell leaves the
// view the edit is committed rather than typed into something unseen.
void EditableGrid::onScrolled()
{
    if (!editorOpen_)
        return;
    const QRect cell = visualRect(model()->index(editRow_, editCol_));
    if (viewport()->rect().contains(cell))
        placeEditor();
    else
        commitEdit();
}

// ---------------------------------------------------------------------------------------
// Placement of the calendar and the keypad

AidSpot EditableGrid::aidSpot(int row, int col) const
{
    return AidSpot(viewport(), visualRect(model()->index(row, col)), viewport());
}

const QWidget *EditableGrid::holdingFrame() const
{
    const QWidget *parent = parentWidget();
    return parent && parent != window() ? parent : this;
}

} // namespace moratix

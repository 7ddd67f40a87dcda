/*
 * Presents a fixed-length list of dated payment lines as a three-column table (date, amount,
 * label) and edits it through one line edit laid over the current cell. A click or Enter runs the
 * guard sequence in onGrilleVersementsClick (case dates filled, last committed date accepted)
 * before openEditor. commitEdit then writes the editor's text back through commitCellText into
 * payments_ and the cell. Calendar and keypad results return through acceptCalendarDate and
 * acceptKeypadText, which commit, re-sort the dated lines and reopen an editor. The right-click
 * line menu inserts, deletes or repeats lines, each followed by RefreshPaymentsGrid, which
 * rebuilds every cell from payments_.
 */
#include "paymentsgrid.h"

#include "common/datevalidity.h"
#include "common/numbermasks.h"
#include "common/numberparse.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace moratix {

namespace {

// The window was laid out in twips; 15 twips make a pixel at 100 % scaling.
constexpr int px(int twips) { return twips / 15; }

// Column widths in twips: px(1500) gives 100 pixels for the date, px(1650) gives 110 for the
// amount.
constexpr int kDateColumnTwips = 1500;
constexpr int kAmountColumnTwips = 1650;
// Room kept for the vertical scroll bar beside the label column.
constexpr int kLabelReserveTwips = 240;
// The aids beside a cell keep this much clear of the window's bottom edge.
constexpr int kBottomMarginTwips = 600;
// Already in pixels, unlike the keypad default, which is converted from twips: px(2775) gives 185.
constexpr int kDefaultCalendarHeight = 190;
constexpr int kDefaultKeypadHeight = px(2775);

// Beyond this an amount is a typing accident (a run of digits, an exponent); it would
// overflow the statement, so the line keeps the amount it had.
constexpr double kLargestAmount = 1e12;

// Foreground of negative amounts; the next colour is for positive ones, and a zero amount gets
// neither.
const QColor kPaymentColour(0, 90, 0);
const QColor kSupplementColour(255, 0, 0);

// Column indexes, in the order of the header labels set in RefreshPaymentsGrid.
constexpr int kDateCol = 0;
constexpr int kAmountCol = 1;
constexpr int kLabelCol = 2;

QString noStartDateText() { return QStringLiteral("La date de début de calcul doit être renseignée."); }
QString noEndDateText() { return QStringLiteral("La date de d'échéance doit être renseignée."); }
QString badFormatText() { return QStringLiteral("Le format de la date est incorrect."); }
QString outOfRangeText()
{
    return QStringLiteral("La date n'est pas comprise entre la date de début de calcul et la date d'échéance.");
}

// A line counts as free only with a null date, a zero amount and no label; insertLineBelow and
// repeatLine use this to decide which trailing rows may be dropped.
bool isEmptyLine(const PaymentLine &p)
{
    return p.date.isNull() && p.amount == 0.0 && p.label.isEmpty();
}

// A pasted text may carry tabs, line breaks or other control characters; a label holding
// a line break would split its line in the case file.
QString withoutControlCharacters(QString text)
{
    // Each C0 control, DEL, each C1 control and the Unicode line and paragraph separators become a
    // space, so the length is kept: "a\tb" becomes "a b".
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return text;
}

// The keys whose release in the editor moves it to another cell.
bool isMoveKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left || key == Qt::Key_Up
        || key == Qt::Key_Right || key == Qt::Key_Down;
}

} // namespace

// The table has kMaxPayments rows and payments_ starts with as many default lines, so a row number
// is always a valid vector index.
PaymentsGrid::PaymentsGrid(Prompts &prompts, QWidget *parent)
    : QTableWidget(kMaxPayments, 3, parent),
      prompts_(prompts),
      title_(QStringLiteral("Calcul des Moratix")),
      calendarHeight_(kDefaultCalendarHeight),
      keypadHeight_(kDefaultKeypadHeight),
      payments_(kMaxPayments)
{
    setObjectName(QStringLiteral("GrilleVersements"));
    setToolTip(QStringLiteral("Entrer un montant négatif pour les versements ou un montant positif pour des "
                              "suppléments. Le libelllé est facultatif."));
    // Qt's own item editor never opens; all typing goes through editor_.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    // With no context menu event, a right press reaches mousePressEvent and opens the line menu
    // instead.
    setContextMenuPolicy(Qt::PreventContextMenu);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);

    // As a child of the viewport, the editor shares visualRect's coordinates, so placeEditor can
    // use a cell rectangle as it is.
    editor_ = new QLineEdit(viewport());
    editor_->setObjectName(QStringLiteral("Text2"));
    editor_->setContextMenuPolicy(Qt::PreventContextMenu);
    editor_->hide();
    // Routes the editor's focus loss, keys and right clicks through eventFilter.
    editor_->installEventFilter(this);

    lineMenu_ = new QMenu(this);
    lineMenu_->setObjectName(QStringLiteral("OptionIS"));
    const QStringList items{QStringLiteral("Insérer une ligne"), QStringLiteral("Supprimer une ligne"),
                            QStringLiteral("Répéter la ligne"), QStringLiteral("Annuler")};
    // The action index goes to onLineMenuItem: 0 inserts, 1 deletes, 2 repeats, and 3 only reopens
    // the cell.
    for (int i = 0; i < items.size(); ++i)
        connect(lineMenu_->addAction(items[i]), &QAction::triggered, this, [this, i] { onLineMenuItem(i); });

    // clicked arrives after mousePressEvent, which has already committed the previous cell.
    connect(this, &QAbstractItemView::clicked, this, [this] { onGrilleVersementsClick(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });

    RefreshPaymentsGrid();
}

void PaymentsGrid::setTitle(const QString &title) { title_ = title; }

void PaymentsGrid::setCaseDateSources(std::function<QString()> startText, std::function<QString()> endText)
{
    startText_ = std::move(startText);
    endText_ = std::move(endText);
}

void PaymentsGrid::setCurrency(int monnaie)
{
    // An unchanged setting skips redrawing every amount cell.
    if (monnaie == currency_)
        return;
    currency_ = monnaie;
    for (int row = 0; row < kMaxPayments; ++row)
        showAmountCell(row);
}

void PaymentsGrid::setCalendarEnabled(bool enabled) { calendarEnabled_ = enabled; }
void PaymentsGrid::setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }

void PaymentsGrid::setAidHeights(int calendarHeight, int keypadHeight)
{
    calendarHeight_ = calendarHeight;
    keypadHeight_ = keypadHeight;
}

QString PaymentsGrid::frameToolTip()
{
    return QStringLiteral("Pour les augmentations entrer un montant négatif.");
}

void PaymentsGrid::setPayments(std::vector<PaymentLine> payments)
{
    // Cleared before the focus moves, so the editor's focus-out reaches a commitEdit that returns
    // at once and the typed text is dropped.
    editorOpen_ = false;
    if (editor_->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    editor_->clear();
    // The complaints concern lines that are being replaced.
    gridDateFormatOk_ = true;
    gridDateInRange_ = true;
    // Pads with default lines or cuts the extras, keeping payments_ the size of the table.
    payments.resize(kMaxPayments);
    payments_ = std::move(payments);
    RefreshPaymentsGrid();
}

// ---------------------------------------------------------------------------------------
// Display

QString PaymentsGrid::amountText(double amount) const
{
    // Zero shows as an empty cell; ResortAfterEntry and repeatLine read that empty text as "no
    // amount".
    if (amount == 0.0)
        return QString();
    // Setting 1 formats whole amounts, anything else two decimals; a positive amount gets " +" in
    // front, a negative one a single space.
    const NumberMask mask = currency_ == 1 ? NumberMask::Amount0 : NumberMask::Amount2;
    return (amount > 0 ? QStringLiteral(" +") : QStringLiteral(" ")) + formatNumber(amount, mask);
}

QString PaymentsGrid::cellText(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void PaymentsGrid::setCell(int row, int col, const QString &text)
{
    QTableWidgetItem *it = item(row, col);
    // No item is created for empty text, so a never-filled cell stays without an item and cellText
    // returns an empty string.
    if (!it) {
        if (text.isEmpty())
            return;
        it = new QTableWidgetItem;
        // ItemIsEditable is left out, so the item itself cannot be edited.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(col == kDateCol     ? Qt::Alignment(Qt::AlignCenter)
                             : col == kAmountCol ? Qt::AlignRight | Qt::AlignVCenter
                                                 : Qt::AlignLeft | Qt::AlignVCenter);
        setItem(row, col, it);
    }
    it->setText(text);
}

void PaymentsGrid::showDateCell(int row)
{
    const Date d = payments_[static_cast<std::size_t>(row)].date;
    setCell(row, kDateCol, d.isNull() ? QString() : formatDate(d));
}

void PaymentsGrid::showAmountCell(int row)
{
    const double amount = payments_[static_cast<std::size_t>(row)].amount;
    setCell(row, kAmountCol, amountText(amount));
    // The colour follows the sign; a line reset to zero keeps its old colour, which cannot be seen
    // on an empty text.
    if (QTableWidgetItem *it = item(row, kAmountCol)) {
        if (amount < 0)
            it->setForeground(kPaymentColour);
        else if (amount > 0)
            it->setForeground(kSupplementColour);
    }
}

void PaymentsGrid::showLabelCell(int row)
{
    setCell(row, kLabelCol, payments_[static_cast<std::size_t>(row)].label);
}

void PaymentsGrid::layoutColumns()
{
    setColumnWidth(kDateCol, px(kDateColumnTwips));
    setColumnWidth(kAmountCol, px(kAmountColumnTwips));
    // The label column takes what is left after the scroll-bar reserve, but never less than 100
    // pixels: at width 500, 500 - 100 - 110 - 16 = 274.
    const int rest = width() - px(kDateColumnTwips) - px(kAmountColumnTwips) - px(kLabelReserveTwips);
    setColumnWidth(kLabelCol, std::max(rest, px(kDateColumnTwips)));
}

void PaymentsGrid::resizeEvent(QResizeEvent *event)
{
    // The base class runs first; the columns and an open editor are then refitted to the new size.
    QTableWidget::resizeEvent(event);
    layoutColumns();
    if (editorOpen_)
        placeEditor();
}

void PaymentsGrid::RefreshPaymentsGrid()
{
    // Committed first, because clearContents deletes the items and would take the typed text with
    // them.
    commitEdit();
    clearContents();
    setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Montant"), QStringLiteral("Libellé")});
    layoutColumns();
    for (int row = 0; row < kMaxPayments; ++row) {
        showDateCell(row);
        showAmountCell(row);
        showLabelCell(row);
    }
    // The current cell always returns to the top-left; callers that want another cell set it
    // afterwards.
    setCurrentCell(0, 0);
    scrollToTop();
}

// ---------------------------------------------------------------------------------------
// Case dates

QString PaymentsGrid::startText() const { return startText_ ? startText_() : QString(); }
QString PaymentsGrid::endText() const { return endText_ ? endText_() : QString(); }

bool PaymentsGrid::caseDatesMissing() const
{
    // A field holding only spaces counts as missing.
    return startText().trimmed().isEmpty() || endText().trimmed().isEmpty();
}

// A case date that does not read as a date cannot bound anything: the grid date is then
// refused rather than taken unchecked.
bool PaymentsGrid::inCaseRange(Date date) const
{
    // Both bounds are inclusive; if either field does not parse, no date is in range.
    const std::optional<Date> start = parseDate(startText());
    const std::optional<Date> end = parseDate(endText());
    return start && end && *start <= date && date <= *end;
}

void PaymentsGrid::message(const QString &text, PromptIcon icon)
{
    prompts_.message(text, icon, title_);
}

// ---------------------------------------------------------------------------------------
// Opening and committing the editor

void PaymentsGrid::onGrilleVersementsClick()
{
    // menuRow_ records the row for a later line-menu action.
    hideLineMenu();
    menuRow_ = currentRow();
    // The commit comes before the checks, so the flags below describe the cell just left.
    commitEdit();

    if (startText().trimmed().isEmpty()) {
        message(noStartDateText(), PromptIcon::Information);
        emit focusStartDateRequested();
        return;
    }
    if (endText().trimmed().isEmpty()) {
        message(noEndDateText(), PromptIcon::Information);
        emit focusEndDateRequested();
        return;
    }
    // Each complaint is told once: its flag is reset, the message shown, and the edited cell made
    // current again without opening the editor; the next click opens it.
    if (!gridDateFormatOk_) {
        gridDateFormatOk_ = true;
        message(badFormatText(), PromptIcon::Information);
        setCurrentCell(editRow_, editCol_);
        return;
    }
    if (!gridDateInRange_) {
        gridDateInRange_ = true;
        message(outOfRangeText(), PromptIcon::Information);
        setCurrentCell(editRow_, editCol_);
        return;
    }
    const int row = currentRow();
    const int col = currentColumn();
    // No current cell, for example an empty selection.
    if (row < 0 || col < 0)
        return;
    openEditor(row, col);
}

void PaymentsGrid::openEditor(int row, int col)
{
    editRow_ = row;
    editCol_ = col;
    // Scrolled first, so the visualRect that placeEditor reads lies inside the view.
    scrollTo(model()->index(row, col));
    const QString text = cellText(row, col);

    if (col == kDateCol) {
        editor_->setAlignment(Qt::AlignCenter);
        if (calendarEnabled_) {
            std::optional<Date> current;
            // The calendar receives a starting date only when the cell text reads as a valid date;
            // otherwise it receives nullopt.
            if (IsValidDate(text))
                current = parseDate(text);
            emit calendarRequested(calendarPosition(row), current);
        }
    } else if (col == kAmountCol) {
        editor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (keypadEnabled_)
            emit keypadRequested(keypadPosition(row));
    } else {
        editor_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    editorOpen_ = true;
    // Remembers the shown text, so commitCellText can tell whether an amount was retyped.
    openedText_ = text;
    // Cleared so that only a key pressed inside this editor can move it on release.
    pendingKeyUp_ = 0;
    placeEditor();
    editor_->setText(text);
    editor_->selectAll();
    editor_->show();
    editor_->raise();
    // From here on, losing focus commits the cell through eventFilter.
    editor_->setFocus(Qt::OtherFocusReason);
}

void PaymentsGrid::placeEditor()
{
    const QRect cell = visualRect(model()->index(editRow_, editCol_));
    // Set one pixel down, 4 pixels narrower and 2 pixels shorter than the cell, never below 1 by
    // 1.
    editor_->setGeometry(cell.left(), cell.top() + 1, std::max(cell.width() - 4, 1),
                         std::max(cell.height() - 2, 1));
}

void PaymentsGrid::commitEdit()
{
    if (!editorOpen_)
        return;
    // Closed first: moving the focus below runs the editor's focus-out, which comes back here.
    editorOpen_ = false;
    // Read before hide and clear empty the editor.
    const QString text = withoutControlCharacters(editor_->text());
    if (editor_->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    editor_->clear();
    // editRow_ and editCol_ still name the cell that was opened.
    commitCellText(editRow_, editCol_, text);
}

void PaymentsGrid::commitCellText(int row, int col, const QString &text)
{
    PaymentLine &line = payments_[static_cast<std::size_t>(row)];
    // Copied so that only a real change emits paymentsEdited.
    const PaymentLine before = line;

    if (col == kDateCol) {
        if (text.trimmed().isEmpty()) {
            // Clearing the date clears the format complaint; the range flag is left as it was.
            line.date = Date{};
            setCell(row, col, QString());
            gridDateFormatOk_ = true;
        } else if (IsValidDate(text)) {
            const Date d = *parseDate(text);
            gridDateFormatOk_ = true;
            setCell(row, col, formatDate(d));
            if (inCaseRange(d)) {
                line.date = d;
                gridDateInRange_ = true;
            } else {
                gridDateInRange_ = false;
            }
        } else {
            // Unreadable text stays shown and the stored date is unchanged.
            setCell(row, col, text);
            gridDateFormatOk_ = false;
        }
    } else if (col == kAmountCol) {
        if (text.trimmed().isEmpty()) {
            // An emptied amount cell stores zero.
            line.amount = 0.0;
        } else if (text != openedText_) {
            // A cell left as it was shown keeps its exact amount: the shown text is rounded.
            const double v = leadingNumberFrench(text);
            // Non-finite or oversized input leaves the amount as it was; a result of zero is
            // stored as plain 0.0, never as -0.0.
            if (std::isfinite(v) && std::fabs(v) <= kLargestAmount)
                line.amount = v == 0.0 ? 0.0 : v;
        }
        // Always redrawn from the stored value, so rejected text gives way to the previous figure.
        showAmountCell(row);
    } else {
        line.label = text;
        setCell(row, col, text);
    }

    // A refused date or an amount left untouched emits nothing.
    if (line.date != before.date || line.amount != before.amount || line.label != before.label)
        emit paymentsEdited();
}

// ---------------------------------------------------------------------------------------
// Events

void PaymentsGrid::mousePressEvent(QMouseEvent *event)
{
    // A right press opens the line menu and never reaches the base class, so it neither selects
    // nor commits there.
    if (event->button() == Qt::RightButton) {
        onGrilleVersementsRightButton(event->position().toPoint());
        event->accept();
        return;
    }
    // The cell being edited takes the typed text before the click moves anything.
    commitEdit();
    QTableWidget::mousePressEvent(event);
}

void PaymentsGrid::keyPressEvent(QKeyEvent *event)
{
    // The grid itself has no editing keys; Enter and F2 open the cell, so that a cell can
    // be filled without the mouse.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F2)
        && currentRow() >= 0) {
        // Accepted so the base class does not also act on the key.
        event->accept();
        onGrilleVersementsClick();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void PaymentsGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    // Entering the grid asks the host to hide its calendar, keypad and menu.
    emit popupsHideRequested();
}

bool PaymentsGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only the editor is watched; everything else goes to the base class.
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
        // Auto-repeated presses do not rearm it, so each physical press moves at most once, on
        // release.
        if (isMoveKey(key->key())) {
            if (!key->isAutoRepeat())
                pendingKeyUp_ = key->key();
            // Left and right still move the caret; the others would reach the grid.
            return key->key() != Qt::Key_Left && key->key() != Qt::Key_Right;
        }
        // The decimal comma only in the amount: a date typed with dots reads as a date, and
        // a label keeps its dots.
        if (editCol_ == kAmountCol && key->text() == QLatin1String(".")) {
            // In the amount column "12.5" is typed as "12,5", the form leadingNumberFrench reads.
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
            // The move starts from the grid's current cell, the cell the editor was opened on.
            onText2KeyUp(key->key());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // Mapped from editor to viewport coordinates, the frame indexAt and visualRect use.
            onGrilleVersementsRightButton(editor_->mapTo(viewport(), mouse->position().toPoint()));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QTableWidget::eventFilter(watched, event);
}

void PaymentsGrid::onText2KeyUp(int key)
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
        // Enter on the last row does nothing; elsewhere it goes across, then wraps to the next
        // row's first column: (4, 2) goes to (5, 0).
        if (row == lastRow)
            return;
        if (col < lastCol)
            moveEditorTo(row, col + 1);
        else
            moveEditorTo(row + 1, 0);
        break;
    case Qt::Key_Left:
        if (col > 0)
            moveEditorTo(row, col - 1);
        break;
    case Qt::Key_Up:
        if (row > 0)
            moveEditorTo(row - 1, col);
        break;
    case Qt::Key_Right:
        if (col < lastCol)
            moveEditorTo(row, col + 1);
        break;
    case Qt::Key_Down:
        if (row < lastRow)
            moveEditorTo(row + 1, col);
        break;
    default:
        break;
    }
}

void PaymentsGrid::moveEditorTo(int row, int col)
{
    // Commits, gives the grid the focus, moves the current cell, then runs the click guards, which
    // may refuse and return to the refused cell.
    commitEdit();
    setFocus(Qt::OtherFocusReason);
    setCurrentCell(row, col);
    onGrilleVersementsClick();
}

// The editor lives in the viewport and scrolls with its cell; once the cell leaves the
// view the edit is committed rather than typed into something unseen.
void PaymentsGrid::onScrolled()
{
    if (!editorOpen_)
        return;
    const QRect cell = visualRect(model()->index(editRow_, editCol_));
    // The editor follows its cell only while the whole cell is visible; a partly hidden cell is
    // committed.
    if (viewport()->rect().contains(cell))
        placeEditor();
    else
        commitEdit();
}

// ---------------------------------------------------------------------------------------
// Placement of the calendar and the keypad

int PaymentsGrid::cellTopInGrid(int row) const
{
    const QRect cell = visualRect(model()->index(row, 0));
    // Mapped from the viewport into grid coordinates, so the header's height is included.
    return viewport()->mapTo(this, cell.topLeft()).y();
}

// Level with the row as it shows, scrolled or not.
QPoint PaymentsGrid::calendarPosition(int row) const
{
    const QWidget *win = window();
    const QPoint grid = mapTo(win, QPoint(0, 0));
    // px(60) is 4 and the margin px(600) is 40: in a window 600 high, bottom is 560, so a calendar
    // 190 high placed at 400 is lifted to 370.
    int top = grid.y() + cellTopInGrid(row) + px(60);
    const int bottom = win->height() - px(kBottomMarginTwips);
    if (top + calendarHeight_ > bottom)
        top = bottom - calendarHeight_;
    // Beside the date column, 4 pixels to the right of it.
    const int left = grid.x() + columnWidth(kDateCol) + px(60);
    return QPoint(left, top);
}

// One row above the cell, right of the frame that holds the grid.
QPoint PaymentsGrid::keypadPosition(int row) const
{
    const QWidget *win = window();
    const QPoint grid = mapTo(win, QPoint(0, 0));
    // One row higher than the calendar would sit, lifted the same way when it would cross the
    // bottom limit.
    int top = grid.y() + cellTopInGrid(row) - rowHeight(row) + px(60);
    const int bottom = win->height() - px(kBottomMarginTwips);
    if (top + keypadHeight_ > bottom)
        top = bottom - keypadHeight_;
    // The grid's parent is taken as the frame unless it is missing or is the window itself; then
    // the grid's own right edge is used.
    const QWidget *frame = parentWidget() && parentWidget() != win ? parentWidget() : this;
    const int frameRight = frame == win ? win->width() : frame->mapTo(win, QPoint(frame->width(), 0)).x();
    return QPoint(frameRight + px(120), top);
}

// ---------------------------------------------------------------------------------------
// Calendar and keypad transfers

void PaymentsGrid::acceptCalendarDate(Date date)
{
    // Without readable case dates the calendar's choice is ignored silently.
    if (caseDatesMissing())
        return;
    // Anything typed in the cell is committed first; the calendar's date then overrides it.
    commitEdit();
    const int row = currentRow();
    if (row < 0)
        return;
    const std::optional<Date> start = parseDate(startText());
    const std::optional<Date> end = parseDate(endText());
    if (!start || !end)
        return;

    QString refusal;
    // Both bounds are inclusive: the start date itself is accepted.
    if (date < *start)
        refusal = QStringLiteral("La date saisie : ") + formatDate(date)
            + QStringLiteral(" doit être postérieure à la date de début de calcul : ") + startText()
            + QStringLiteral(".");
    else if (date > *end)
        refusal = QStringLiteral("La date saisie : ") + formatDate(date)
            + QStringLiteral(" doit être antérieure à la date d'échéance : ") + endText() + QStringLiteral(".");
    if (!refusal.isEmpty()) {
        message(refusal, PromptIcon::Exclamation);
        emit popupsHideRequested();
        // After a refusal the date cell is reopened, with the calendar again if it is enabled.
        setCurrentCell(row, kDateCol);
        onGrilleVersementsClick();
        return;
    }

    PaymentLine &line = payments_[static_cast<std::size_t>(row)];
    const bool changed = line.date != date;
    line.date = date;
    setCell(row, kDateCol, formatDate(date));
    // The chosen date replaces whatever was typed in this cell, and the complaint with it.
    if (editRow_ == row && editCol_ == kDateCol) {
        gridDateFormatOk_ = true;
        gridDateInRange_ = true;
    }
    emit popupsHideRequested();
    // An accepted date moves on to the amount cell of the same row.
    setCurrentCell(row, kAmountCol);
    // Sorts only when the row shows both a date and an amount; afterwards another line may stand
    // at this row.
    ResortAfterEntry();
    if (changed)
        emit paymentsEdited();
    // Opens the amount editor, and the keypad if enabled.
    onGrilleVersementsClick();
}

void PaymentsGrid::acceptKeypadText(const QString &display)
{
    // An empty display changes nothing and keeps the editor as it is.
    if (display.isEmpty())
        return;
    commitEdit();
    const int row = currentRow();
    if (row < 0)
        return;

    bool changed = false;
    const double v = leadingNumberFrench(display);
    // Zero, non-finite or oversized figures leave the amount alone; "12,3456" is stored as 12.35.
    if (v != 0.0 && std::isfinite(v) && std::fabs(v) <= kLargestAmount) {
        // The keypad's figure is taken to the cent, as its transfer writes it.
        const double amount = roundHalfAway(v, 2);
        PaymentLine &line = payments_[static_cast<std::size_t>(row)];
        changed = line.amount != amount;
        line.amount = amount;
        showAmountCell(row);
    }

    // The date cell is opened and then the amount cell, each through the click guards, before the
    // editor is closed below.
    setCurrentCell(row, kDateCol);
    onGrilleVersementsClick();
    setCurrentCell(row, kAmountCol);
    onGrilleVersementsClick();
    // Closed before the sort: left open, it would later write into whichever line the sort
    // brought to this row.
    commitEdit();
    ResortAfterEntry();
    emit popupsHideRequested();
    // The amount is complete, so the host moves the focus on.
    emit focusAfficherRequested();
    if (changed)
        emit paymentsEdited();
}

// ---------------------------------------------------------------------------------------
// Sorting

// Every dated line with an amount takes part, in a stable order: lines of the same day stay
// in the order they were typed, and empty or undated lines keep their rows.
void PaymentsGrid::SortPaymentsByDate()
{
    commitEdit();
    // Rows holding both a date and a nonzero amount; only these change places.
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < payments_.size(); ++i)
        if (payments_[i].amount != 0.0 && !payments_[i].date.isNull())
            places.push_back(i);
    std::vector<PaymentLine> lines;
    lines.reserve(places.size());
    for (std::size_t i : places)
        lines.push_back(payments_[i]);
    // Sorted by date only: rows 0 (10 March), 1 (empty) and 2 (5 March) become 5 March, empty, 10
    // March.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const PaymentLine &a, const PaymentLine &b) { return a.date < b.date; });
    bool moved = false;
    for (std::size_t k = 0; k < places.size(); ++k) {
        PaymentLine &target = payments_[places[k]];
        // Any difference in date, amount or label at a row counts as a move.
        if (target.date != lines[k].date || target.amount != lines[k].amount || target.label != lines[k].label)
            moved = true;
        target = lines[k];
    }
    if (moved)
        emit paymentsEdited();
}

void PaymentsGrid::ResortAfterEntry()
{
    const int row = currentRow();
    const int col = currentColumn();
    // Tests the shown texts, so a refused date still displayed counts as present.
    if (row < 0 || cellText(row, kDateCol).isEmpty() || cellText(row, kAmountCol).isEmpty())
        return;
    SortPaymentsByDate();
    // The refresh rebuilds every cell and resets the current cell to (0, 0), so the previous cell
    // is set again.
    RefreshPaymentsGrid();
    setCurrentCell(row, col);
}

// ---------------------------------------------------------------------------------------
// Line menu

void PaymentsGrid::hideLineMenu()
{
    lineMenu_->hide();
}

void PaymentsGrid::onGrilleVersementsRightButton(const QPoint &viewportPos)
{
    if (caseDatesMissing())
        return;
    // A click outside any cell is ignored.
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid())
        return;
    commitEdit();
    setCurrentCell(index.row(), index.column());
    // A right click also runs the click guards and opens the editor on that cell.
    onGrilleVersementsClick();
    const QRect line = visualRect(model()->index(index.row(), 0));
    // The menu opens at the click's x and the top of the row.
    lineMenu_->popup(viewport()->mapToGlobal(QPoint(viewportPos.x(), line.top())));
}

void PaymentsGrid::onLineMenuItem(int item)
{
    if (currentRow() < 0)
        return;
    hideLineMenu();
    commitEdit();
    const int row = currentRow();
    const int col = currentColumn();
    // Kept because RefreshPaymentsGrid scrolls to the top.
    const int firstVisible = verticalScrollBar()->value();

    bool changed = false;
    int newRow = row;
    switch (item) {
    case 0:
        // Acts on menuRow_, the row recorded at the last click, not the current row.
        changed = insertLineBelow(menuRow_);
        if (changed)
            newRow = menuRow_ + 1;
        break;
    case 1:
        changed = deleteLine(menuRow_);
        break;
    case 2:
        changed = repeatLine(menuRow_);
        break;
    default:
        break;
    }
    if (changed)
        verticalScrollBar()->setValue(firstVisible);
    // After an insert the new blank row becomes current; otherwise the same row.
    setCurrentCell(newRow, col);
    onGrilleVersementsClick();
    if (changed)
        emit paymentsEdited();
}

bool PaymentsGrid::insertLineBelow(int row)
{
    // Nothing can be inserted below the last row.
    if (row < 0 || row >= kMaxPayments - 1)
        return false;
    // The last line falls off the grid; a filled one would be lost.
    if (!isEmptyLine(payments_.back())) {
        message(QStringLiteral("La dernière ligne de la grille est remplie : aucune ligne ne peut être insérée."),
                PromptIcon::Information);
        return false;
    }
    // Inserted, then the emptied last line dropped, so the size stays kMaxPayments.
    payments_.insert(payments_.begin() + row + 1, PaymentLine{});
    payments_.pop_back();
    RefreshPaymentsGrid();
    return true;
}

bool PaymentsGrid::deleteLine(int row)
{
    if (row < 0 || row >= kMaxPayments)
        return false;
    // Erased, then an empty line appended at the end; this succeeds even for an empty line.
    payments_.erase(payments_.begin() + row);
    payments_.push_back(PaymentLine{});
    RefreshPaymentsGrid();
    return true;
}

// The copies come from the line as stored: a date cell may still show a refused text.
bool PaymentsGrid::repeatLine(int row)
{
    if (row < 0 || row >= kMaxPayments)
        return false;
    // Needs a date and an amount both shown and stored.
    if (cellText(row, kDateCol).isEmpty() || cellText(row, kAmountCol).isEmpty())
        return false;
    const PaymentLine source = payments_[static_cast<std::size_t>(row)];
    if (source.date.isNull() || source.amount == 0.0)
        return false;

    const std::optional<QString> answer = prompts_.input(QStringLiteral("Entrer le nombre de mois à répéter"),
                                                         QStringLiteral("Répéter la ligne"), QString());
    if (!answer || answer->isEmpty())
        return false;
    // The answer is rounded to the nearest whole number: "2,6" gives 3; NaN and anything below 1
    // fail the test below.
    const double rounded = std::nearbyint(leadingNumberFrench(*answer));
    if (!(rounded >= 1))
        return false;
    // Capped before the conversion to int.
    const int wanted = rounded > kMaxPayments ? kMaxPayments : static_cast<int>(rounded);

    // The copies may only take the free lines at the end of the grid: pushing filled lines
    // past the last row would lose them.
    int lastUsed = row;
    // Scans upwards for the last filled line below row; the free rows after it are the only room.
    for (int i = kMaxPayments - 1; i > row; --i)
        if (!isEmptyLine(payments_[static_cast<std::size_t>(i)])) {
            lastUsed = i;
            break;
        }
    // room counts the rows after lastUsed: with lastUsed at index 10, it is kMaxPayments - 11.
    const int room = kMaxPayments - 1 - lastUsed;
    const int n = std::min(wanted, room);
    if (n < wanted) {
        if (n == 0)
            message(QStringLiteral("La grille est limitée à 950 lignes : aucune ligne n'a pu être répétée."),
                    PromptIcon::Information);
        else if (n == 1)
            message(QStringLiteral("La grille est limitée à 950 lignes : seul 1 mois sur %1 a été répété.")
                        .arg(wanted),
                    PromptIcon::Information);
        else
            message(QStringLiteral("La grille est limitée à 950 lignes : seuls %1 mois sur %2 ont été répétés.")
                        .arg(n)
                        .arg(wanted),
                    PromptIcon::Information);
    }
    if (n == 0)
        return false;

    std::vector<PaymentLine> copies;
    Date date = source.date;
    for (int k = 0; k < n; ++k) {
        // Each copy is one month after the previous copy, not after the source line.
        date = addMonths(date, 1);
        copies.push_back(PaymentLine{date, source.amount, source.label});
    }
    payments_.insert(payments_.begin() + row + 1, copies.begin(), copies.end());
    // The rows cut off at the end are all free, since n never exceeds room.
    payments_.resize(kMaxPayments);
    // The copies are sorted in among any later dated lines.
    SortPaymentsByDate();
    RefreshPaymentsGrid();
    return true;
}

} // namespace moratix

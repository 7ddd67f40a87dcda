/*
 * Keeps the payment lines of a case and shows them in a three-column grid of date, amount and
 * label, using the cell editor that EditableGrid provides. Text left in a cell goes through
 * commitCellText, which checks dates against the case's start and end dates, read through the
 * callbacks given to setCaseDateSources; a refused date is kept aside and reopened in its cell by
 * the next editPaymentCell. The calendar, the keypad, the line menu, paste, import and copy all
 * change payments_ first and then redraw every row through refreshPaymentsGrid, which commits any
 * open edit beforehand. A real change to a line emits paymentsEdited, and requests to focus a case
 * field or hide the popups go out as signals.
 */
#include "paymentsgrid.h"

#include "core/calc/currencyamountmask.h"
#include "core/caseentry/paymentsfile.h"
#include "core/common/amountentryrule.h"
#include "core/common/numberparse.h"
#include "core/common/numbermasks.h"
#include "core/common/twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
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

// Column widths in twips; layoutColumns turns them into pixels through twipsToPixels.
constexpr int kDateColumnTwips = 1500;
constexpr int kAmountColumnTwips = 1650;
// Room kept for the vertical scroll bar beside the label column.
constexpr int kLabelReserveTwips = 240;

// Foreground of an amount cell: green for a negative amount (a payment), red for a positive one (a
// supplement); a zero amount is not recoloured.
const QColor kPaymentColour(0, 90, 0);
const QColor kSupplementColour(255, 0, 0);

// The label column is the third one, after the two columns EditableGrid names.
constexpr int kDateCol = EditableGrid::kDateColumn;
constexpr int kAmountCol = EditableGrid::kFigureColumn;
constexpr int kLabelCol = 2;
// A long export refused line by line would not fit a message box.
constexpr int kShownRefusals = 15;

// Messages shared by editPaymentCell and caseDateBounds; outOfRangeText also serves when a case
// date is present but does not read as a date.
QString noStartDateText() { return QStringLiteral("La date de début de calcul doit être renseignée."); }
QString noEndDateText() { return QStringLiteral("La date d'échéance doit être renseignée."); }
QString outOfRangeText()
{
    return QStringLiteral("La date n'est pas comprise entre la date de début de calcul et la date d'échéance.");
}

} // namespace

// The base grid gets kMaxPayments rows, three columns and the payment cell's date rule. With
// PreventContextMenu, right clicks are handled in mousePressEvent and in the editor's event filter
// instead.
PaymentsGrid::PaymentsGrid(Prompts &prompts, QWidget *parent)
    : EditableGrid(prompts, kMaxPayments, 3, QStringLiteral("Text2"), DateEntryRule::paymentCell(), parent)
{
    setObjectName(QStringLiteral("GrilleVersements"));
    setToolTip(QStringLiteral("Entrer un montant négatif pour les versements ou un montant positif pour des "
                              "suppléments. Le libellé est facultatif."));
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Shift with the arrows spans the lines Ctrl+C copies.
    setSelectionMode(QAbstractItemView::ContiguousSelection);

    // The order of the items matters: onLineMenuItem receives their index, 0 to 5. The last item,
    // "Annuler", falls to its default case and only reopens the current cell.
    lineMenu_ = new QMenu(this);
    lineMenu_->setObjectName(QStringLiteral("OptionIS"));
    const QStringList items{QStringLiteral("Insérer une ligne"), QStringLiteral("Supprimer une ligne"),
                            QStringLiteral("Répéter la ligne"), QStringLiteral("Coller des versements"),
                            QStringLiteral("Importer des versements…"), QStringLiteral("Annuler")};
    for (int i = 0; i < items.size(); ++i)
        connect(lineMenu_->addAction(items[i]), &QAction::triggered, this, [this, i] { onLineMenuItem(i); });

    // The label column may be scrolled sideways; the editor follows it as it follows the rows.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });

    // Fills every row from payments_ as constructed and puts the current cell at the top-left.
    refreshPaymentsGrid();
}

// The callbacks return the current texts of the case's start and end date fields. While unset they
// read as empty, which counts as a missing case date and blocks editing, paste, import and the
// calendar.
void PaymentsGrid::setCaseDateSources(std::function<QString()> startText, std::function<QString()> endText)
{
    startText_ = std::move(startText);
    endText_ = std::move(endText);
}

// Only the amount cells are redrawn, in the new currency's mask; setting the same currency again
// does nothing.
void PaymentsGrid::setCurrency(int monnaie)
{
    if (monnaie == currency_)
        return;
    currency_ = monnaie;
    for (int row = 0; row < kMaxPayments; ++row)
        showAmountCell(row);
}

// The open editor is closed through dropEditor, not commitEdit, and any pending date refusal is
// forgotten, so nothing typed for the old list reaches the new one.
void PaymentsGrid::setPayments(std::vector<PaymentLine> payments)
{
    dropEditor();
    dateFormatRefusal_.clear();
    gridDateInRange_ = true;
    refusedDateText_.clear();
    payments_ = PaymentList(std::move(payments));
    refreshPaymentsGrid();
}

// ---------------------------------------------------------------------------------------
// Display

QString PaymentsGrid::amountText(const Decimal &amount) const
{
    // A zero amount shows as an empty cell. Every other amount gets a leading space, and a
    // positive one also gets a plus sign: a supplement reads as " +" followed by the masked
    // figure.
    if (amount.isZero())
        return QString();
    const NumberMask mask = amountMask(currency_);
    return (amount > 0 ? QStringLiteral(" +") : QStringLiteral(" ")) + formatNumber(amount, mask);
}

Qt::Alignment PaymentsGrid::cellAlignment(int col) const
{
    // Dates are centred, amounts right-aligned and labels left-aligned, all centred vertically.
    return col == kDateCol     ? Qt::Alignment(Qt::AlignCenter)
           : col == kAmountCol ? Qt::AlignRight | Qt::AlignVCenter
                               : Qt::AlignLeft | Qt::AlignVCenter;
}

void PaymentsGrid::showDateCell(int row)
{
    const Date d = payments_.at(row).date;
    // A line without a date shows an empty date cell.
    setCell(row, kDateCol, d.isNull() ? QString() : formatDate(d));
}

void PaymentsGrid::showAmountCell(int row)
{
    const Decimal amount = payments_.at(row).amount;
    setCell(row, kAmountCol, amountText(amount));
    // Colour is only set when setCell has left an item in the cell.
    if (QTableWidgetItem *it = item(row, kAmountCol)) {
        if (amount < 0)
            it->setForeground(kPaymentColour);
        else if (amount > 0)
            it->setForeground(kSupplementColour);
    }
}

void PaymentsGrid::showLabelCell(int row)
{
    setCell(row, kLabelCol, payments_.at(row).label);
}

void PaymentsGrid::layoutColumns()
{
    setColumnWidth(kDateCol, twipsToPixels(kDateColumnTwips));
    setColumnWidth(kAmountCol, twipsToPixels(kAmountColumnTwips));
    // The label column gets the width left after the two fixed columns and the room kept for the
    // scroll bar, but never less than the date column's width. A grid too narrow to leave any room
    // still gets a label column as wide as the date column.
    const int rest = width() - twipsToPixels(kDateColumnTwips) - twipsToPixels(kAmountColumnTwips)
                     - twipsToPixels(kLabelReserveTwips);
    setColumnWidth(kLabelCol, std::max(rest, twipsToPixels(kDateColumnTwips)));
}

void PaymentsGrid::refreshPaymentsGrid()
{
    // Committing first writes any open edit into payments_; clearContents would otherwise discard
    // it with the cells. Every row is then redrawn, and the view returns to the first cell and the
    // top.
    commitEdit();
    clearContents();
    setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Montant"), QStringLiteral("Libellé")});
    layoutColumns();
    for (int row = 0; row < kMaxPayments; ++row) {
        showDateCell(row);
        showAmountCell(row);
        showLabelCell(row);
    }
    setCurrentCell(0, 0);
    scrollToTop();
}

// ---------------------------------------------------------------------------------------
// Case dates

QString PaymentsGrid::startText() const { return startText_ ? startText_() : QString(); }
QString PaymentsGrid::endText() const { return endText_ ? endText_() : QString(); }

bool PaymentsGrid::caseDatesMissing() const
{
    // A case date made only of spaces counts as missing.
    return startText().trimmed().isEmpty() || endText().trimmed().isEmpty();
}

// A case date that does not read as a date cannot bound anything: the grid date is then
// refused rather than taken unchecked.
bool PaymentsGrid::inCaseRange(Date date) const
{
    const std::optional<Date> start = parseDate(startText());
    const std::optional<Date> end = parseDate(endText());
    // Both bounds are inclusive: a payment dated on the start date or on the end date is in range.
    return start && end && *start <= date && date <= *end;
}

// ---------------------------------------------------------------------------------------
// Opening and committing the editor

void PaymentsGrid::editPaymentCell()
{
    // The current row is recorded as menuRow_, the line the menu items act on. The open editor is
    // committed before the checks below, so a refusal it produces is reported straight away.
    hideLineMenu();
    menuRow_ = currentRow();
    commitEdit();

    // With a case date missing, the user is told and focus is sent to that date field; no cell
    // editor opens.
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
    // A refusal left by the last commit is shown and cleared. The refused text then reopens in its
    // own cell rather than in the cell that was asked for, so the user corrects it first.
    if (!dateFormatRefusal_.isEmpty() || !gridDateInRange_) {
        message(dateFormatRefusal_.isEmpty() ? outOfRangeText() : dateFormatRefusal_, PromptIcon::Information);
        dateFormatRefusal_.clear();
        gridDateInRange_ = true;
        reopenRefusedDate();
        return;
    }
    const int row = currentRow();
    const int col = currentColumn();
    if (row < 0 || col < 0)
        return;
    openEditor(row, col);
}

// The refused text comes back in the editor of its cell, selected, to be corrected or typed
// over: the date the line keeps stays in the cell under it.
void PaymentsGrid::reopenRefusedDate()
{
    // editRow still names the row whose date cell was just committed and refused.
    setCurrentCell(editRow(), kDateCol);
    openEditor(editRow(), kDateCol);
    editor()->setText(refusedDateText_);
    editor()->selectAll();
    refusedDateText_.clear();
}

std::vector<PaymentLine> PaymentsGrid::paymentsAsTyped() const
{
    // The result is a copy of the list in which the open editor's text is taken as a commit would
    // take it, while payments_ and the cells stay unchanged. A refused or out-of-range date, or a
    // refused amount, leaves that line's value as it was.
    std::vector<PaymentLine> lines = payments();
    if (!isEditing())
        return lines;
    PaymentLine &line = lines.at(static_cast<std::size_t>(editRow()));
    const QString text = editorText();
    if (editCol() == kDateCol)
        takeTypedDate(line, dateRule_.check(text));
    else if (editCol() == kAmountCol)
        takeTypedAmount(line, text);
    else
        line.label = text;
    return lines;
}

bool PaymentsGrid::takeTypedDate(PaymentLine &line, const DateEntry &entry) const
{
    // An empty entry clears the date, and an accepted date is stored only when it lies within the
    // case dates. An out-of-range date returns false and leaves the line alone. A refused entry
    // also leaves it alone but returns true; callers detect a refusal from the entry itself.
    if (entry.verdict == DateEntry::Verdict::Empty) {
        line.date = Date{};
    } else if (entry.verdict == DateEntry::Verdict::Accepted) {
        if (!inCaseRange(entry.date))
            return false;
        line.date = entry.date;
    }
    return true;
}

// A cell left as it was shown keeps its exact amount: the shown text is rounded. A refused
// amount leaves the line with the amount it had.
void PaymentsGrid::takeTypedAmount(PaymentLine &line, const QString &text) const
{
    // Without the openedText test, leaving a cell untouched would replace an amount that has more
    // decimal places than the mask shows with its rounded display.
    const AmountEntry entry = AmountEntryRule::paymentCell().check(text);
    if (entry.verdict == AmountEntry::Verdict::Empty)
        line.amount = Decimal();
    else if (text != openedText() && entry.verdict == AmountEntry::Verdict::Accepted)
        line.amount = entry.value;
}

void PaymentsGrid::commitCellText(int row, int col, const QString &text)
{
    // The line as it was before the commit, compared at the end so that paymentsEdited is emitted
    // only for a real change.
    PaymentLine &line = payments_.at(row);
    const PaymentLine before = line;

    if (col == kDateCol) {
        const DateEntry entry = dateRule_.check(text);
        // A new commit replaces whatever refusal or range complaint an earlier one left.
        dateFormatRefusal_ = entry.refusal;
        gridDateInRange_ = true;
        // A date crossed but not typed again stays as it is, unchecked: a line repeated past
        // the end date, which is allowed, was otherwise complained about at every click.
        const bool untouched = text == openedText() && !line.date.isNull() && text == formatDate(line.date);
        // takeTypedDate returns false for an accepted date outside the case dates; editPaymentCell
        // then reports it and reopens the cell.
        if (!untouched)
            gridDateInRange_ = takeTypedDate(line, entry);
        // A refused text stays out of the cell, which shows the date the line keeps: a cell
        // showing a date its line does not hold would pass for a counted payment.
        refusedDateText_ = entry.verdict != DateEntry::Verdict::Refused && gridDateInRange_ ? QString() : text;
        showDateCell(row);
    } else if (col == kAmountCol) {
        takeTypedAmount(line, text);
        showAmountCell(row);
    } else {
        line.label = text;
        // A label is stored exactly as typed, with no check.
        setCell(row, col, text);
    }

    // Committing a cell without changing the line's date, amount or label emits nothing.
    if (line.date != before.date || line.amount != before.amount || line.label != before.label)
        emit paymentsEdited();
}

// ---------------------------------------------------------------------------------------
// Events

void PaymentsGrid::mousePressEvent(QMouseEvent *event)
{
    // A right click never reaches the base grid; showLineMenu itself moves the current cell to the
    // clicked one.
    if (event->button() == Qt::RightButton) {
        showLineMenu(event->position().toPoint());
        event->accept();
        return;
    }
    EditableGrid::mousePressEvent(event);
}

// With no cell open, Ctrl+V and Ctrl+C work on whole lines; in an open cell they are the
// editor's own.
void PaymentsGrid::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Paste && !isEditing()) {
        event->accept();
        // With no current row, the pasted lines go in from the first row.
        const int row = currentRow() < 0 ? 0 : currentRow();
        if (pasteLines(row))
            emit paymentsEdited();
        return;
    }
    if (event == QKeySequence::Copy && !isEditing()) {
        event->accept();
        copySelectedLines();
        return;
    }
    EditableGrid::keyPressEvent(event);
}

// A right click in the editor offers the line menu, as it does on the grid; Ctrl+V of
// payments pastes them as the grid does, a single value going into the cell as usual.
bool PaymentsGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only clipboard text that looksLikePayments recognises is pasted as whole lines; any other
    // paste reaches the editor through the base filter.
    if (watched == editor() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event) == QKeySequence::Paste
        && looksLikePayments(QApplication::clipboard()->text())) {
        pasteLinesFromEditor();
        return true;
    }
    if (watched == editor() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // The click position is mapped into viewport coordinates, where showLineMenu looks up
            // the cell with indexAt.
            showLineMenu(editor()->mapTo(viewport(), mouse->position().toPoint()));
            return true;
        }
    }
    return EditableGrid::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Calendar and keypad transfers

void PaymentsGrid::acceptCalendarDate(Date date)
{
    // A missing or unreadable case date makes the calendar's choice do nothing. The commit comes
    // first so that the current row is settled before it is read.
    if (caseDatesMissing())
        return;
    commitEdit();
    const int row = currentRow();
    if (row < 0)
        return;
    const std::optional<Date> start = parseDate(startText());
    const std::optional<Date> end = parseDate(endText());
    if (!start || !end)
        return;

    // Dates on either bound are accepted. A date outside them is refused with a message, the
    // popups are hidden, and the date cell of the same row is reopened for another choice.
    QString refusal;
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
        setCurrentCell(row, kDateCol);
        editPaymentCell();
        return;
    }

    // The line's date changes directly, without commitCellText; paymentsEdited is emitted only
    // when the date differs from the one stored.
    PaymentLine &line = payments_.at(row);
    const bool changed = line.date != date;
    line.date = date;
    setCell(row, kDateCol, formatDate(date));
    // The chosen date replaces whatever was typed in this cell, and the complaint with it.
    if (editRow() == row && editCol() == kDateCol) {
        dateFormatRefusal_.clear();
        gridDateInRange_ = true;
        refusedDateText_.clear();
    }
    emit popupsHideRequested();
    // The cursor moves to the amount cell before the re-sort, so resortAfterEntry puts it back on
    // the amount column of the same row number.
    setCurrentCell(row, kAmountCol);
    resortAfterEntry();
    if (changed)
        emit paymentsEdited();
    editPaymentCell();
}

void PaymentsGrid::acceptKeypadText(const QString &display)
{
    // An empty keypad display is ignored. A refused or zero amount changes no line, but the focus
    // steps below still run.
    if (display.isEmpty())
        return;
    commitEdit();
    const int row = currentRow();
    if (row < 0)
        return;

    bool changed = false;
    const AmountEntry entry = AmountEntryRule::paymentCell().check(display);
    if (entry.verdict == AmountEntry::Verdict::Accepted && !entry.value.isZero()) {
        // The keypad's figure is taken to the cent, as its transfer writes it.
        const Decimal amount = entry.value.roundedHalfAway(2);
        PaymentLine &line = payments_.at(row);
        changed = line.amount != amount;
        line.amount = amount;
        showAmountCell(row);
    }

    // The date cell and then the amount cell are opened, as a user moving through them would, so
    // editPaymentCell's checks run for this row. The amount editor opens on the text just shown,
    // so the commit below keeps the exact amount.
    setCurrentCell(row, kDateCol);
    editPaymentCell();
    setCurrentCell(row, kAmountCol);
    editPaymentCell();
    // Closed before the sort: left open, it would later write into whichever line the sort
    // brought to this row.
    commitEdit();
    resortAfterEntry();
    emit popupsHideRequested();
    emit focusAfficherRequested();
    if (changed)
        emit paymentsEdited();
}

// ---------------------------------------------------------------------------------------
// Sorting

void PaymentsGrid::sortPaymentsByDate()
{
    // sortByDate reports whether the order changed, and only then is paymentsEdited emitted. The
    // grid is not redrawn here; resortAfterEntry does that.
    commitEdit();
    if (payments_.sortByDate())
        emit paymentsEdited();
}

void PaymentsGrid::resortAfterEntry()
{
    // Sorting waits until the current row shows both a date and an amount. Afterwards the cursor
    // returns to the same row and column, which may now hold a different line.
    const int row = currentRow();
    const int col = currentColumn();
    if (row < 0 || cellText(row, kDateCol).isEmpty() || cellText(row, kAmountCol).isEmpty())
        return;
    sortPaymentsByDate();
    refreshPaymentsGrid();
    setCurrentCell(row, col);
}

// ---------------------------------------------------------------------------------------
// Line menu

void PaymentsGrid::hideLineMenu()
{
    lineMenu_->hide();
}

void PaymentsGrid::showLineMenu(const QPoint &viewportPos)
{
    // No menu opens while a case date is missing, or when the click falls outside every cell.
    if (caseDatesMissing())
        return;
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid())
        return;
    commitEdit();
    // Opening the clicked cell also sets menuRow_ to its row, the line the chosen item will act
    // on.
    setCurrentCell(index.row(), index.column());
    editPaymentCell();
    // The menu opens at the click's horizontal position, level with the top of the clicked row.
    const QRect line = visualRect(model()->index(index.row(), 0));
    lineMenu_->popup(viewport()->mapToGlobal(QPoint(viewportPos.x(), line.top())));
}

void PaymentsGrid::onLineMenuItem(int item)
{
    // Nothing happens without a current row. The actions use menuRow_, taken when the menu opened,
    // while row and col only restore the cursor afterwards.
    if (currentRow() < 0)
        return;
    hideLineMenu();
    commitEdit();
    const int row = currentRow();
    const int col = currentColumn();
    // The scroll position is saved because refreshPaymentsGrid scrolls to the top. A change puts
    // it back so the view stays where the user was.
    const int firstVisible = verticalScrollBar()->value();

    bool changed = false;
    int newRow = row;
    switch (item) {
    case 0:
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
    case 3:
        changed = pasteLines(menuRow_);
        break;
    case 4:
        changed = importLines(menuRow_);
        break;
    default:
        break;
    }
    if (changed)
        verticalScrollBar()->setValue(firstVisible);
    setCurrentCell(newRow, col);
    editPaymentCell();
    if (changed)
        emit paymentsEdited();
}

bool PaymentsGrid::insertLineBelow(int row)
{
    // When no line lies below, nothing is inserted and no message is shown.
    switch (payments_.insertBelow(row)) {
    case PaymentList::Insertion::Inserted:
        refreshPaymentsGrid();
        return true;
    case PaymentList::Insertion::LastLineFilled:
        message(QStringLiteral("La dernière ligne de la grille est remplie : aucune ligne ne peut être insérée."),
                PromptIcon::Information);
        return false;
    case PaymentList::Insertion::NoLineBelow:
        break;
    }
    return false;
}

bool PaymentsGrid::deleteLine(int row)
{
    if (!payments_.remove(row))
        return false;
    refreshPaymentsGrid();
    return true;
}

// The copies come from the line as stored: a date cell may still show a refused text.
bool PaymentsGrid::repeatLine(int row)
{
    // The row is checked before cellText and payments_ are read for it.
    if (row < 0 || row >= kMaxPayments)
        return false;
    // Repetition needs both cells to show a value, and payments_.canRepeat must agree.
    if (cellText(row, kDateCol).isEmpty() || cellText(row, kAmountCol).isEmpty() || !payments_.canRepeat(row))
        return false;

    const std::optional<QString> answer = prompts_.input(QStringLiteral("Entrer le nombre de mois à répéter"),
                                                         QStringLiteral("Répéter la ligne"), QString());
    if (!answer || answer->isEmpty())
        return false;
    // The leading number of the answer is rounded to the nearest integer. The negated comparison
    // turns away zero, negative values and a NaN alike.
    const double rounded = std::nearbyint(leadingNumberFrench(*answer));
    if (!(rounded >= 1))
        return false;
    // The count is capped at kMaxPayments before the conversion to int, so a huge answer cannot
    // overflow it.
    const int wanted = rounded > kMaxPayments ? kMaxPayments : static_cast<int>(rounded);

    // repeatMonthly returns how many monthly copies it added. A shortfall is reported with a
    // message worded for none, one, or several.
    const int n = payments_.repeatMonthly(row, wanted);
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
    refreshPaymentsGrid();
    return true;
}

std::optional<PasteDateBounds> PaymentsGrid::caseDateBounds()
{
    // Each missing or unreadable case date gets its own message and returns nullopt; paste and
    // import stop there.
    if (startText().trimmed().isEmpty()) {
        message(noStartDateText(), PromptIcon::Information);
        return std::nullopt;
    }
    if (endText().trimmed().isEmpty()) {
        message(noEndDateText(), PromptIcon::Information);
        return std::nullopt;
    }
    const std::optional<Date> start = parseDate(startText());
    const std::optional<Date> end = parseDate(endText());
    if (!start || !end) {
        message(outOfRangeText(), PromptIcon::Information);
        return std::nullopt;
    }
    return PasteDateBounds{*start, *end};
}

bool PaymentsGrid::pasteLines(int row)
{
    const std::optional<PasteDateBounds> bounds = caseDateBounds();
    if (!bounds)
        return false;
    commitEdit();
    // The clipboard is read against the room left from row and against the case dates. A refusal
    // lists up to kShownRefusals reasons and inserts no line at all.
    const PastedPayments pasted = readPastedPayments(QApplication::clipboard()->text(), payments_.roomAt(row), bounds);
    if (!pasted.accepted()) {
        message(refusedPaymentsMessage(QStringLiteral("Aucun versement n'a été collé :"), pasted.refusals, kShownRefusals),
                PromptIcon::Exclamation);
        return false;
    }
    // The pasted lines go in at row and the list is re-sorted by date; the cursor then goes to
    // that row's date cell.
    payments_.insertAndSort(row, pasted.lines);
    refreshPaymentsGrid();
    setCurrentCell(row, kDateCol);
    return true;
}

bool PaymentsGrid::typedTextIsTaken() const
{
    // The check runs on a scratch line, so neither payments_ nor the cells change. A date counts
    // as taken only when it is not refused and falls within the case dates.
    const QString text = editorText();
    if (editCol() == kDateCol) {
        const DateEntry entry = dateRule_.check(text);
        PaymentLine line;
        return entry.verdict != DateEntry::Verdict::Refused && takeTypedDate(line, entry);
    }
    if (editCol() == kAmountCol)
        return AmountEntryRule::paymentCell().check(text).verdict != AmountEntry::Verdict::Refused;
    return true;
}

void PaymentsGrid::pasteLinesFromEditor()
{
    // The row is read before the editor is committed or dropped, and the paste goes in at that
    // row.
    const int row = editRow();
    // Text that would be refused is dropped rather than committed. Committing it would leave a
    // refusal pending, to be reported by the next editPaymentCell.
    if (typedTextIsTaken())
        commitEdit();
    else
        dropEditor();
    if (pasteLines(row))
        emit paymentsEdited();
}

bool PaymentsGrid::importFileAtEnd()
{
    // The imported lines go in after the last filled line, with no menu row involved.
    hideLineMenu();
    commitEdit();
    if (!importLines(payments_.rowAfterLastFilled()))
        return false;
    emit paymentsEdited();
    return true;
}

bool PaymentsGrid::importLines(int row)
{
    const std::optional<PasteDateBounds> bounds = caseDateBounds();
    if (!bounds)
        return false;
    commitEdit();
    const QString title = QStringLiteral("Importer des versements");
    const std::optional<QString> path = prompts_.openFileName(
        title, QStringLiteral("Versements (*.csv *.txt *.tsv);;Tous les fichiers (*)"));
    if (!path)
        return false;
    // The file is read against the room left from row and against the case dates. A refusal shows
    // up to kShownRefusals reasons and adds nothing.
    const PaymentsFileReading file = readPaymentsFile(*path, payments_.roomAt(row), bounds);
    if (!file.accepted()) {
        message(file.refusal(kShownRefusals), PromptIcon::Exclamation);
        return false;
    }
    const std::vector<PaymentLine> &lines = file.payments.lines;
    // The preview shows each amount as its cell would, without the leading space; the lines are
    // added only if the user confirms with "Ajouter".
    QList<QStringList> shown;
    for (const PaymentLine &line : lines)
        shown << QStringList{formatDate(line.date), amountText(line.amount).trimmed(), line.label};
    const QString text = lines.size() == 1
        ? QStringLiteral("1 versement lu dans %1 :").arg(file.name)
        : QStringLiteral("%1 versements lus dans %2 :").arg(lines.size()).arg(file.name);
    if (!prompts_.confirmRows(title, text, {QStringLiteral("Date"), QStringLiteral("Montant"), QStringLiteral("Libellé")},
                              shown, QStringLiteral("Ajouter")))
        return false;
    payments_.insertAndSort(row, lines);
    refreshPaymentsGrid();
    setCurrentCell(row, kDateCol);
    return true;
}

// The amount as the cell shows it, unless the cell rounds it (whole euros, or more places
// than cents): pasted back, the shown text would change the payment.
QString PaymentsGrid::copiedAmountText(const Decimal &amount) const
{
    // The shown text is read back through the payment cell's rule. When that gives back the exact
    // amount, or the amount is zero and shows as empty, the shown text is copied; otherwise the
    // amount's full French form is.
    const QString shown = amountText(amount);
    const AmountEntry reread = AmountEntryRule::paymentCell().check(shown);
    if (amount.isZero() || (reread.verdict == AmountEntry::Verdict::Accepted && reread.value == amount))
        return shown;
    return amount.toFrench();
}

// Each selected line, filled ones only, as the paste reads it back: date, amount as the cell
// shows it when that is the exact amount, label.
void PaymentsGrid::copySelectedLines() const
{
    // Each selected row is counted once; with nothing selected, the current row alone is copied.
    QList<int> rows;
    for (const QModelIndex &index : selectedIndexes())
        if (!rows.contains(index.row()))
            rows << index.row();
    if (rows.isEmpty() && currentRow() >= 0)
        rows << currentRow();
    // Rows come out in grid order, whatever order the selection listed them in, and empty lines
    // are skipped.
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (const int row : rows) {
        if (payments_.isEmptyAt(row))
            continue;
        const PaymentLine &line = payments_.at(row);
        out << pastedPaymentLine(line.date.isNull() ? QString() : formatDate(line.date),
                                 copiedAmountText(line.amount), line.label);
    }
    // Every line, including the last, ends with a newline; when no filled line is found the
    // clipboard is left as it was.
    if (!out.isEmpty())
        QApplication::clipboard()->setText(out.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

} // namespace moratix

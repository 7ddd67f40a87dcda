#pragma once

#include "core/calc/calculationinput.h"
#include "core/caseentry/pastedpayments.h"
#include "core/caseentry/paymentlist.h"
#include "core/common/date.h"
#include "core/common/prompts.h"
#include "window/widgets/editablegrid.h"

#include <functional>
#include <vector>

class QMenu;

namespace moratix {

// GrilleVersements: the payments and supplements of the case, one row per entry of the
// payments array (rows 0..949). Cells are edited in a line edit laid over the cell
// (Text2); the grid itself never edits. The calendar and the keypad belong to the window,
// which shows them beside the cell and hands their results back.
class PaymentsGrid : public EditableGrid {
    Q_OBJECT

public:
    explicit PaymentsGrid(Prompts &prompts, QWidget *parent = nullptr);

    // The texts of the case's start and end date fields, read at every click and commit.
    void setCaseDateSources(std::function<QString()> startText, std::function<QString()> endText);
    // Setting Monnaie: 0 amounts in cents, 1 whole amounts.
    void setCurrency(int monnaie);

    // Always kMaxPayments entries.
    const std::vector<PaymentLine> &payments() const { return payments_.lines(); }
    // The payments with the text of the cell being typed in, when it is one the cell would
    // take, as if committed now: the grid is left as it is, with no complaint.
    std::vector<PaymentLine> paymentsAsTyped() const;
    // Cut or padded to kMaxPayments; an open editor is dropped, not committed: the lines
    // it was typed over are gone.
    void setPayments(std::vector<PaymentLine> payments);

    void refreshPaymentsGrid();
    void sortPaymentsByDate();
    void resortAfterEntry();

    // The host hides the line menu with its other popups.
    void hideLineMenu();

    // A file of payments the user chooses, shown to be taken or not, added after the last
    // filled line. False when nothing was added.
    bool importFileAtEnd();

    // The calendar's date click while it serves a date cell of this grid.
    void acceptCalendarDate(Date date) override;
    // The keypad's "Valider" while it serves an amount cell of this grid.
    void acceptKeypadText(const QString &display) override;

signals:
    void focusStartDateRequested();
    void focusEndDateRequested();
    // After a keypad transfer, where the focus goes to the "Afficher" button.
    void focusAfficherRequested();
    void paymentsEdited();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void editCurrentCell() override { editPaymentCell(); }
    void commitCellText(int row, int col, const QString &text) override;
    void layoutColumns() override;
    Qt::Alignment cellAlignment(int col) const override;

private:
    void editPaymentCell();
    // What a text typed in a cell does to its line. A date outside the case's dates is not
    // taken: false then.
    bool takeTypedDate(PaymentLine &line, const DateEntry &entry) const;
    void takeTypedAmount(PaymentLine &line, const QString &text) const;
    void reopenRefusedDate();
    void showLineMenu(const QPoint &viewportPos);
    void onLineMenuItem(int item);

    bool insertLineBelow(int row);
    bool deleteLine(int row);
    bool repeatLine(int row);
    // The clipboard's payments come in at `row`, pushing the lines from it down; all of
    // them or, with the reasons told, none.
    bool pasteLines(int row);
    // Ctrl+V in an open cell when the clipboard holds payments: the cell is closed, keeping
    // its text when the cell would take it, and the payments come in at its line.
    void pasteLinesFromEditor();
    bool typedTextIsTaken() const;
    // A file's payments come in at `row` after the user has seen them; all or none.
    bool importLines(int row);
    // The case's dates the lines must fall between, or, told to the user, none.
    std::optional<PasteDateBounds> caseDateBounds();
    void copySelectedLines() const;
    QString copiedAmountText(const Decimal &amount) const;

    void showDateCell(int row);
    void showAmountCell(int row);
    void showLabelCell(int row);
    QString amountText(const Decimal &amount) const;
    bool caseDatesMissing() const;
    bool inCaseRange(Date date) const;
    QString startText() const;
    QString endText() const;

    std::function<QString()> startText_;
    std::function<QString()> endText_;
    int currency_ = 0;

    PaymentList payments_;

    QMenu *lineMenu_ = nullptr;     // OptionIS
    int menuRow_ = 0;
    // Each holds one complaint about the last committed date, told at the next click.
    QString dateFormatRefusal_;
    bool gridDateInRange_ = true;
    QString refusedDateText_;
};

} // namespace moratix

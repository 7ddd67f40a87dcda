#pragma once

#include "calc/calculationinput.h"
#include "common/date.h"
#include "common/prompts.h"

#include <QPoint>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QMenu;

namespace moratix {

// GrilleVersements: the payments and supplements of the case, one row per entry of the
// payments array (rows 0..949). Cells are edited in a line edit laid over the cell
// (Text2); the grid itself never edits. The calendar and the keypad belong to the host,
// which shows them where the grid asks and hands their results back.
class PaymentsGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit PaymentsGrid(Prompts &prompts, QWidget *parent = nullptr);

    // Title of the grid's messages: the window caption.
    void setTitle(const QString &title);
    // The texts of the case's start and end date fields, read at every click and commit.
    void setCaseDateSources(std::function<QString()> startText, std::function<QString()> endText);
    // Setting Monnaie: 0 amounts in cents, 1 whole amounts.
    void setCurrency(int monnaie);
    void setCalendarEnabled(bool enabled);
    void setKeypadEnabled(bool enabled);
    // Heights of the host's calendar and keypad, in pixels, for the bottom limit of their
    // placement.
    void setAidHeights(int calendarHeight, int keypadHeight);

    // Tooltip of the frame "Versements / Suppléments" that holds the grid.
    static QString frameToolTip();

    // Always kMaxPayments entries.
    const std::vector<PaymentLine> &payments() const { return payments_; }
    // Cut or padded to kMaxPayments; an open editor is dropped, not committed: the lines
    // it was typed over are gone.
    void setPayments(std::vector<PaymentLine> payments);

    void RefreshPaymentsGrid();
    void SortPaymentsByDate();
    void ResortAfterEntry();

    // Commits an open editor; the host calls it before a calculation, a save or closing.
    void commitEdit();
    bool isEditing() const { return editorOpen_; }
    // The host hides the line menu with its other popups.
    void hideLineMenu();

    // The calendar's date click while it serves a date cell of this grid.
    void acceptCalendarDate(Date date);
    // The keypad's "Valider" while it serves an amount cell of this grid.
    void acceptKeypadText(const QString &display);

signals:
    void focusStartDateRequested();
    void focusEndDateRequested();
    // Positions are in the coordinates of the grid's window.
    void calendarRequested(QPoint topLeftInWindowCoordinates, std::optional<moratix::Date> current);
    void keypadRequested(QPoint topLeftInWindowCoordinates);
    void popupsHideRequested();
    // After a keypad transfer, where the focus goes to the "Afficher" button.
    void focusAfficherRequested();
    void paymentsEdited();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onGrilleVersementsClick();
    void onGrilleVersementsRightButton(const QPoint &viewportPos);
    void onText2KeyUp(int key);
    void onScrolled();
    void onLineMenuItem(int item);

    void openEditor(int row, int col);
    void placeEditor();
    void moveEditorTo(int row, int col);
    void commitCellText(int row, int col, const QString &text);

    bool insertLineBelow(int row);
    bool deleteLine(int row);
    bool repeatLine(int row);

    QString cellText(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    void showDateCell(int row);
    void showAmountCell(int row);
    void showLabelCell(int row);
    QString amountText(double amount) const;
    bool caseDatesMissing() const;
    bool inCaseRange(Date date) const;
    QString startText() const;
    QString endText() const;
    void layoutColumns();
    QPoint calendarPosition(int row) const;
    QPoint keypadPosition(int row) const;
    int cellTopInGrid(int row) const;
    void message(const QString &text, PromptIcon icon);

    Prompts &prompts_;
    QString title_;
    std::function<QString()> startText_;
    std::function<QString()> endText_;
    int currency_ = 0;
    bool calendarEnabled_ = false;
    bool keypadEnabled_ = false;
    int calendarHeight_;
    int keypadHeight_;

    std::vector<PaymentLine> payments_;

    QLineEdit *editor_ = nullptr;   // Text2
    QMenu *lineMenu_ = nullptr;     // OptionIS
    bool editorOpen_ = false;
    int editRow_ = 0;
    int editCol_ = 0;
    QString openedText_;
    int pendingKeyUp_ = 0;
    int menuRow_ = 0;
    // Each holds one complaint about the last committed date, told at the next click.
    bool gridDateFormatOk_ = true;
    bool gridDateInRange_ = true;
};

} // namespace moratix

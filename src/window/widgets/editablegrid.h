#pragma once

#include "core/common/date.h"
#include "core/common/dateentryrule.h"
#include "core/common/prompts.h"
#include "inputaids.h"

#include <QTableWidget>

class QLineEdit;

namespace moratix {

// A grid whose cells are typed in a line edit laid over the current cell; the grid itself
// never edits. The editor commits when it loses the focus, moves on with Enter and the
// arrows, and follows its cell when the view scrolls. The first column holds dates, served
// by the window's calendar; the second holds figures, served by the window's keypad. What a
// typed text means for the grid's data is up to the grid (commitCellText).
class EditableGrid : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int kDateColumn = 0;
    static constexpr int kFigureColumn = 1;

    // The calendar and the keypad the cells ask for; without them the cells are typed only.
    void setInputAids(InputAids *aids);
    void setCalendarEnabled(bool enabled);
    void setKeypadEnabled(bool enabled);

    // Commits an open editor; the host calls it before it reads or replaces the grid's data
    // (a calculation, a save, a table switch, closing).
    void commitEdit();
    bool isEditing() const { return editorOpen_; }
    // The open editor's text as a commit would take it.
    QString editorText() const;

    // The calendar's day, or the keypad's "Valider", for the current cell.
    virtual void acceptCalendarDate(Date date) = 0;
    virtual void acceptKeypadText(const QString &display) = 0;

signals:
    void popupsHideRequested();
    // A key typed in the open editor.
    void editorTyped();

protected:
    // `dateRule` decides what the date column takes.
    EditableGrid(Prompts &prompts, int rows, int columns, const QString &editorName, DateEntryRule dateRule,
                 QWidget *parent);

    // The grid's click, Enter or F2 on the grid, and the editor moving on: opens the editor
    // on the current cell, after whatever checks the grid makes first.
    virtual void editCurrentCell() = 0;
    // Takes the text typed in a cell, the editor already closed.
    virtual void commitCellText(int row, int col, const QString &text) = 0;
    virtual void layoutColumns() = 0;
    virtual Qt::Alignment cellAlignment(int col) const = 0;
    // Where the calendar or the keypad serving the cell stands: beside the grid, level with
    // the cell, or in line with it below or above the grid, unless the grid says otherwise.
    virtual AidSpot aidSpot(int row, int col) const;

    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void openEditor(int row, int col);
    // Closes the editor without taking its text.
    void dropEditor();
    void onScrolled();

    QString cellText(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    void message(const QString &text, PromptIcon icon);

    // The frame holding the grid: the grid's parent, or the grid itself when it has none but
    // its window.
    const QWidget *holdingFrame() const;

    QLineEdit *editor() const { return editor_; }
    int editRow() const { return editRow_; }
    int editCol() const { return editCol_; }
    // The cell's text when the editor opened on it.
    const QString &openedText() const { return openedText_; }

    Prompts &prompts_;
    const DateEntryRule dateRule_;
    bool calendarEnabled_ = false;
    bool keypadEnabled_ = false;

private:
    void placeEditor();
    void requestAid(int row, int col, const QString &text);
    bool tabToNextCell(bool backward);
    void onEditorKeyUp(int key);
    void moveEditorBy(int rowStep, int colStep);

    InputAids *aids_ = nullptr;
    QLineEdit *editor_ = nullptr;
    bool editorOpen_ = false;
    int editRow_ = 0;
    int editCol_ = 0;
    QString openedText_;
    int pendingKeyUp_ = 0;
};

} // namespace moratix

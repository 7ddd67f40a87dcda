#pragma once

#include "calc/workingratetable.h"
#include "common/date.h"
#include "common/prompts.h"

#include <QPoint>
#include <QTableWidget>
#include <optional>

class QLineEdit;

namespace moratix {

// GrilleTaux: the working rate table, one grid row per table row and a few empty rows
// below it for new periods. A cell is edited in a line edit laid over it (Text1); every
// complete change is written to the working file at once, sorted and shown again. The
// calendar and the keypad belong to the host, which shows them where the grid asks and
// hands their results back.
class RateGrid : public QTableWidget {
    Q_OBJECT

public:
    // Empty rows shown below the table, where new periods are typed.
    static constexpr int kSpareRows = 20;

    explicit RateGrid(Prompts &prompts, QWidget *parent = nullptr);

    // The working file "Taux.txt" every commit rewrites.
    void setWorkingFile(const QString &path);
    // Title of the grid's messages: the window caption.
    void setTitle(const QString &title);
    void setCalendarEnabled(bool enabled);
    void setKeypadEnabled(bool enabled);
    // Heights of the host's calendar and keypad, in pixels, for the bottom limit of their
    // placement.
    void setAidHeights(int calendarHeight, int keypadHeight);

    // After the host copied a table over the working file: reads it, sorts it, writes it
    // back in order and shows it. An open editor is dropped: its text belongs to the table
    // that was there before, so the host commits it (commitEdit) before copying.
    void reload();

    // Refills the grid from the table and brings the latest periods into view.
    void ShowRateTable();
    // Sorts the table by start date; see the definition for the rows that stay in place.
    void SortRateTable();
    // Opens the editor on the current cell (the grid's click).
    void EditRateCell();
    // Takes the editor's text into its cell (the editor losing the focus).
    void CommitRateCell();
    // Commits an open editor; the host calls it before a calculation or a table switch.
    void commitEdit();
    bool isEditing() const { return editorOpen_; }

    const RateTable &table() const { return tables_.working; }

    // The calendar's date click while it serves a date cell of this grid.
    void acceptCalendarDate(Date date);
    // The keypad's "Valider" while it serves a rate cell of this grid.
    void acceptKeypadText(const QString &display);

signals:
    // Positions are in the coordinates of the grid's window, beside the frame holding the
    // grid.
    void calendarRequested(QPoint topLeftInWindowCoordinates, std::optional<moratix::Date> current);
    void keypadRequested(QPoint topLeftInWindowCoordinates);
    void popupsHideRequested();
    // A cell's change was written to the working file.
    void tableEdited();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onText1KeyUp(int key);
    void onScrolled();
    void moveEditorTo(int row, int col);
    void placeEditor();
    void dropEditor();
    void commitCellText(int row, int col, const QString &text);
    void writeSortAndShow(int editedRow, int editedCol);

    RatePeriod &periodAt(int row);
    QString cellText(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    void layoutColumns();
    void scrollToLatest();
    QPoint aidPosition(int row, int aidHeight) const;

    Prompts &prompts_;
    QString title_;
    QString workingFile_;
    bool calendarEnabled_ = false;
    bool keypadEnabled_ = false;
    int calendarHeight_;
    int keypadHeight_;

    WorkingRateTables tables_;

    QLineEdit *editor_ = nullptr;   // Text1
    bool editorOpen_ = false;
    int editRow_ = 0;
    int editCol_ = 0;
    int pendingKeyUp_ = 0;
    // A grid filled before it was first laid out scrolls once it knows its height.
    bool scrollToLatestPending_ = false;
};

} // namespace moratix

#pragma once

#include "core/calc/workingratetable.h"
#include "core/common/date.h"
#include "core/common/prompts.h"
#include "core/rates/rateperiodedits.h"
#include "window/widgets/editablegrid.h"

namespace moratix {

// GrilleTaux: the working rate table, one grid row per table row and a few empty rows
// below it for new periods. A cell is edited in a line edit laid over it (Text1); every
// complete change is written to the working file at once, sorted and shown again. The
// calendar and the keypad belong to the window, which shows them right of the grid's frame
// and hands their results back.
class RateGrid : public EditableGrid {
    Q_OBJECT

public:
    // Empty rows shown below the table, where new periods are typed.
    static constexpr int kSpareRows = 20;

    explicit RateGrid(Prompts &prompts, QWidget *parent = nullptr);

    // The working file "Taux.txt" every commit rewrites.
    void setWorkingFile(const QString &path);

    // After the host copied a table over the working file: reads it, sorts it, writes it
    // back in order and shows it. An open editor is dropped: its text belongs to the table
    // that was there before, so the host commits it (commitEdit) before copying.
    void reload();

    // Refills the grid from the table and brings the latest periods into view.
    void showRateTable();
    // Sorts the table by start date as calculations do (calc/ratetablesort.h).
    void sortTable();
    // Opens the editor on the current cell (the grid's click).
    void editRateCell();
    // Takes the editor's text into its cell (the editor losing the focus).
    void commitRateCell();

    const RateTable &table() const { return tables_.working; }

    // The calendar's date click while it serves a date cell of this grid.
    void acceptCalendarDate(Date date) override;
    // The keypad's "Valider" while it serves a rate cell of this grid, with the figure or
    // without: the focus then goes on to the calculation.
    void acceptKeypadText(const QString &display) override;

signals:
    // A cell's change was written to the working file.
    void tableEdited();
    // After a keypad transfer, where the focus goes to the "Afficher" button.
    void focusAfficherRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    void editCurrentCell() override { editRateCell(); }
    void commitCellText(int row, int col, const QString &text) override;
    void layoutColumns() override;
    Qt::Alignment cellAlignment(int col) const override;
    AidSpot aidSpot(int row, int col) const override;

private:
    void writeSortAndShow(int editedRow, int editedCol);

    void scrollToLatest();
    void takeKeypadFigure(const QString &display);

    QString workingFile_;

    WorkingRateTables tables_;
    RatePeriodEdits periods_{tables_.working};

    // A grid filled before it was first laid out scrolls once it knows its height.
    bool scrollToLatestPending_ = false;
};

} // namespace moratix

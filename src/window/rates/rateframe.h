#pragma once

#include "core/rates/ratecatalogue.h"

#include "core/calc/ratetable.h"
#include "core/calc/ratetablereading.h"
#include "core/calc/ratetablekind.h"
#include "core/common/date.h"

#include <QGroupBox>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QRadioButton;

namespace moratix {

class Prompts;
class RateGrid;
class SettingsStore;
struct RunOutcome;

// "Table des taux": the choice of the table (France with its four variants, Belgium, the
// user's tables), the working table "Taux.txt" it puts in place, shown and edited in the
// grid, the rates a calculation takes and what the working file shows after it, and the
// offer to keep the edits of a table before another one replaces it.
class RateFrame : public QGroupBox {
    Q_OBJECT
public:
    RateFrame(Prompts &prompts, const SettingsStore &settings, const QString &dataFolder, QWidget *parent = nullptr);

    // The chosen table.
    RateTableKind kind() const;
    // The variant of the France entry last chosen, kept while another entry is in use.
    RateTableKind variant() const { return variant_; }
    // The chosen table's file in the data folder ("Taux0France.txt" for France).
    QString chosenTableFile() const;
    // The chosen entry's name in the list ("Suisse" for "Taux2Suisse.txt").
    QString chosenTableName() const;
    RateGrid *grid() const { return grid_; }

    // Lists the tables of the data folder again.
    void reloadCatalogue();
    // Chooses a table without asking anything (start-up, a case loaded): its file
    // becomes the working file "Taux.txt". A table the list does not hold falls back to
    // the France entry. `variant`, when given, is the variant the France entry keeps while
    // another entry is chosen.
    void choose(const RateTableKind &kind, std::optional<RateTableKind> variant = std::nullopt);
    // The date the warning about a missing half-year is judged by.
    void setToday(Date today);
    // Offers to keep the edits of the working table in the table's own file (the choice of
    // another table, the shut-down). False when they were to be kept and could not be
    // written: the user has been told, and the table and its edits must stay in place.
    bool offerToKeepEdits();
    // The rates a calculation on the chosen table takes, sorted: the working table as
    // edited, or the table as chosen (WorkingFileRule::AsChosen). None when they cannot be
    // read.
    std::optional<RateTableReading> ratesForRun() const;
    // The working file after a calculation on the chosen table, by its WorkingFileRule:
    // the table as chosen or the semester schedule computed on, or the table's own file
    // again. The grid is left as it is: it shows the working file once reloaded.
    void afterRun(const RunOutcome &outcome);
    // The shipped tables were replaced by newer ones after the table in use was put in
    // place (the start-up downloads finish once the window is shown): it is put in place
    // again from them, unless the grid holds edits of the user's, which are left alone.
    void takeUpdatedTables();

signals:
    // After every choice: the case fields adapt to the kind of table.
    void tableChosen();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int listIndex() const;
    QRadioButton *buttonOf(const RateTableKind &variant) const;
    void selectCountryTable();
    void onCountryActivated();
    void onVariantClicked(const RateTableKind &variant);
    void showVariantColours();
    void updateStaleWarning();
    void placeContents();

    Prompts &prompts_;
    const SettingsStore &settings_;
    QString dataFolder_;
    std::vector<RateCatalogueEntry> catalogue_;
    QComboBox *countries_ = nullptr;
    std::vector<std::pair<RateTableKind, QRadioButton *>> variants_;
    QLabel *market_ = nullptr;  // "BCE" or "Banque de France"
    QLabel *stale_ = nullptr;   // the table lacks the current half-year
    RateGrid *grid_ = nullptr;
    RateTableKind variant_;
    int lastListIndex_ = 0;  // the entry of the table in the grid, until the next choice
    Date today_;
};

} // namespace moratix

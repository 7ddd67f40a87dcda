#pragma once

#include "ratecatalogue.h"

#include "common/date.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QRadioButton;

namespace moratix {

class Prompts;
class RateGrid;
class SettingsStore;

// "Table des taux": the choice of the table (France with its four variants, Belgium, the
// user's tables), the working table it puts in place, shown and edited in the grid, and
// the offer to keep the edits of a table before another one replaces it.
class RateFrame : public QGroupBox {
    Q_OBJECT
public:
    RateFrame(Prompts &prompts, const SettingsStore &settings, const QString &dataFolder, QWidget *parent = nullptr);

    int countryIndex() const;
    int rateChoice() const;
    // The French variant last chosen, kept while another country's table is in use.
    int frenchVariant() const { return rateChoice_; }
    // The chosen table's file in the data folder ("Taux0France.txt" for France).
    QString chosenTableFile() const;
    bool isFrance() const { return countryIndex() == 0; }
    RateGrid *grid() const { return grid_; }

    // Lists the tables of the data folder again.
    void reloadCatalogue();
    // Chooses a table without asking anything (start-up, a case loaded): its file
    // becomes the working file "Taux.txt". An index the list does not hold falls back to
    // France.
    void choose(int countryIndex, int rateChoice);
    // The date the warning about a missing half-year is judged by.
    void setToday(Date today);
    // Offers to keep the edits of the working table in the table's own file (the choice of
    // another table, the shut-down). False when they were to be kept and could not be
    // written: the user has been told, and the table and its edits must stay in place.
    bool offerToKeepEdits(int choiceBefore);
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
    void selectCountryTable();
    void onCountryActivated();
    void onVariantClicked(int rateChoice);
    void showVariantColours();
    void updateStaleWarning();

    Prompts &prompts_;
    const SettingsStore &settings_;
    QString dataFolder_;
    std::vector<RateCatalogueEntry> catalogue_;
    QComboBox *countries_ = nullptr;
    QRadioButton *variants_[5] = {};
    QLabel *market_ = nullptr;  // "BCE" or "Banque de France"
    QLabel *stale_ = nullptr;   // the table lacks the current half-year
    RateGrid *grid_ = nullptr;
    int rateChoice_ = 1;
    int lastCountry_ = 0;  // the table in the grid, until the next choice
    Date today_;
};

} // namespace moratix

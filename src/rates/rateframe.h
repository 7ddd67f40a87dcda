#pragma once

#include "ratecatalogue.h"

#include <QGroupBox>

class QComboBox;
class QRadioButton;
class QTableWidget;

namespace moratix {

// "Table des taux": the choice of the table (France with its four variants, Belgium, the
// user's tables) and the working table it puts in place, shown in the grid.
class RateFrame : public QGroupBox {
    Q_OBJECT
public:
    RateFrame(const QString &dataFolder, QWidget *parent = nullptr);

    int countryIndex() const;
    int rateChoice() const;
    // The chosen table's file in the data folder ("Taux0France.txt" for France).
    QString chosenTableFile() const;
    bool isFrance() const { return countryIndex() == 0; }

    // Lists the tables of the data folder again.
    void reloadCatalogue();
    // Chooses a table: its file becomes the working file "Taux.txt".
    void choose(int countryIndex, int rateChoice);
    void showWorkingTable();

signals:
    void tableChosen();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onCountryChanged();
    void onVariantClicked(int rateChoice);

    QString dataFolder_;
    std::vector<RateCatalogueEntry> catalogue_;
    QComboBox *countries_ = nullptr;
    QRadioButton *variants_[5] = {};
    QTableWidget *grid_ = nullptr;
    int rateChoice_ = 1;
};

} // namespace moratix

/*
 * A group box for choosing the rate table a calculation uses: by country in a combo and, for
 * France, by one of the variant radio buttons, above a grid that edits the working copy of the
 * chosen table. Choosing a table copies the variant's file over the France table when France is
 * chosen, then copies the chosen table over the working file. It then reloads the grid and emits
 * tableChosen. Before any change of table, offerToKeepEdits lets the user save the grid's edits.
 * rateChoice_ and lastCountry_ remember the table the grid holds, so a failed save can be undone
 * on screen.
 */
#include "rateframe.h"

#include "rategrid.h"
#include "ratetablefiles.h"
#include "ratetablesaving.h"

#include "calc/calculationinput.h"
#include "calc/workingratetable.h"
#include "common/applicationtitle.h"
#include "common/prompts.h"
#include "common/textfile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

namespace moratix {

namespace {


} // namespace

// Children are placed at fixed positions, and the labels and the grid are placed again by
// resizeEvent. The combo stays empty until reloadCatalogue fills it.
RateFrame::RateFrame(Prompts &prompts, const SettingsStore &settings, const QString &dataFolder, QWidget *parent)
    : QGroupBox(QStringLiteral("Table des taux"), parent), prompts_(prompts), settings_(settings), dataFolder_(dataFolder)
{
    setObjectName(QStringLiteral("FraTaux"));
    countries_ = new QComboBox(this);
    countries_->setObjectName(QStringLiteral("CmbPays"));
    countries_->setPlaceholderText(QStringLiteral("Choisissez votre table des taux"));
    countries_->setGeometry(8, 22, 159, 24);
    // activated is emitted for the user's picks only, so the frame's own setCurrentIndex calls
    // never reach onCountryActivated.
    connect(countries_, QOverload<int>::of(&QComboBox::activated), this, [this] { onCountryActivated(); });

    const struct {
        int choice;
        const char *name;
        const char *text;
        const char *tip;
    } variants[] = {{RateChoiceIndividuals, "OptPart", "Particulier", ""},
                    {RateChoiceProfessionals, "OptPro", "Professionnel", ""},
                    {RateChoiceEcb, "OptBCE", "Taux BCE", "Taux Banque Centrale Européenne"},
                    {RateChoiceBanqueDeFrance, "OptBdF", "Taux BdF", "Taux Banque de France"}};
    int row = 0;
    for (const auto &v : variants) {
        auto *b = new QRadioButton(QString::fromUtf8(v.text), this);
        b->setObjectName(QString::fromUtf8(v.name));
        b->setToolTip(QString::fromUtf8(v.tip));
        b->setGeometry(12, 50 + row * 21, 150, 20);
        const int choice = v.choice;
        connect(b, &QRadioButton::clicked, this, [this, choice] { onVariantClicked(choice); });
        variants_[choice] = b;
        ++row;
    }
    market_ = new QLabel(this);
    market_->setObjectName(QStringLiteral("Label12"));
    market_->hide();
    stale_ = new QLabel(this);
    stale_->setObjectName(QStringLiteral("LblTauxManquant"));
    stale_->setWordWrap(true);
    stale_->setStyleSheet(QStringLiteral("color: rgb(180, 0, 0); font-size: 8pt;"));
    stale_->hide();

    grid_ = new RateGrid(prompts_, this);
    grid_->setTitle(applicationTitle());
    grid_->setWorkingFile(QDir(dataFolder_).filePath(kWorkingRateFileName));
}

int RateFrame::countryIndex() const
{
    // The combo's item data is the catalogue's index, not the row. With no item chosen the index
    // is 0, which is also the country onVariantClicked selects.
    return countries_->currentIndex() < 0 ? 0 : countries_->currentData().toInt();
}

// For any other country rateChoice reports 0 rather than the remembered variant.
int RateFrame::rateChoice() const { return countryIndex() == 0 ? rateChoice_ : 0; }

QString RateFrame::chosenTableFile() const
{
    for (const RateCatalogueEntry &e : catalogue_)
        if (e.index == countryIndex())
            return e.fileName;
    // An index the catalogue lacks reads the France table.
    return kFranceTableFileName;
}

void RateFrame::reloadCatalogue()
{
    // The France entry is the copy of the variant in use; a new data folder has none yet.
    const QDir data(dataFolder_);
    if (!QFileInfo::exists(data.filePath(kFranceTableFileName)))
        copyFileOver(data.filePath(frenchVariantFileName(RateChoiceProfessionals)), data.filePath(kFranceTableFileName));
    catalogue_ = rateCatalogue(dataFolder_);
    // The blocker keeps the clear and the refill from emitting the combo's change signals.
    const QSignalBlocker quiet(countries_);
    countries_->clear();
    for (const RateCatalogueEntry &e : catalogue_)
        countries_->addItem(e.name, e.index);
}

void RateFrame::choose(int countryIndex, int rateChoice)
{
    const int position = countries_->findData(countryIndex);
    // An unknown country falls back to the item whose data is 0. A variant outside
    // RateChoiceProfessionals to RateChoiceBanqueDeFrance leaves rateChoice_ as it was.
    countries_->setCurrentIndex(position < 0 ? countries_->findData(0) : position);
    if (rateChoice >= RateChoiceProfessionals && rateChoice <= RateChoiceBanqueDeFrance)
        rateChoice_ = rateChoice;
    selectCountryTable();
}

void RateFrame::setToday(Date today)
{
    today_ = today;
    updateStaleWarning();
}

bool RateFrame::offerToKeepEdits(int choiceBefore)
{
    // The cell being edited is committed first, so its change counts as a modification.
    grid_->commitEdit();
    const QDir data(dataFolder_);
    // Returns true when the caller may go on: nothing was modified, the user declined to save, or
    // the save succeeded. It returns false only after a failed save has been reported.
    if (!isRateTableModified(data.filePath(kWorkingRateFileName), data.filePath(chosenTableFile()), rateChoice(),
                             countryIndex(), settings_)
        || !prompts_.question(kRateTableModifiedQuestion, PromptIcon::Question, applicationTitle()))
        return true;
    if (saveModifiedRateTable(dataFolder_, chosenTableFile(), countryIndex(), choiceBefore))
        return true;
    prompts_.message(kRateTableNotSaved.arg(QDir::toNativeSeparators(dataFolder_)), PromptIcon::Critical,
                     applicationTitle());
    return false;
}

void RateFrame::takeUpdatedTables()
{
    grid_->commitEdit();
    const QDir data(dataFolder_);
    // Updated tables are taken only while the grid holds no edits, so they never overwrite what
    // the user changed.
    if (isRateTableModified(data.filePath(kWorkingRateFileName), data.filePath(chosenTableFile()), rateChoice(),
                            countryIndex(), settings_))
        return;
    const bool france = isFrance();
    // For France the variant's file goes over the France table first, so the working copy made
    // next takes the updated variant.
    bool copied = !france
        || copyFileOver(data.filePath(frenchVariantFileName(rateChoice_)), data.filePath(kFranceTableFileName));
    copied = copied && copyFileOver(data.filePath(chosenTableFile()), data.filePath(kWorkingRateFileName));
    if (!copied)
        return; // the working file still holds the table as it was: still good to compute with
    grid_->reload();
    updateStaleWarning();
}

void RateFrame::onCountryActivated()
{
    // The table in the grid is still the one chosen before this click.
    const int chosen = countries_->currentIndex();
    int before = chosen;
    for (int i = 0; i < countries_->count(); ++i)
        if (countries_->itemData(i).toInt() == lastCountry_)
            before = i;
    {
        const QSignalBlocker quiet(countries_);
        countries_->setCurrentIndex(before);
    }
    // Edits the user wanted kept and that could not be written stay in the grid, with
    // their table, rather than be overwritten by the next one.
    if (!offerToKeepEdits(rateChoice()))
        return;
    countries_->setCurrentIndex(chosen);
    selectCountryTable();
}

void RateFrame::onVariantClicked(int rateChoice)
{
    const int before = rateChoice_;
    if (!offerToKeepEdits(before)) {
        // The click has already checked the new button, so the previous one is checked again and
        // rateChoice_ still names the table the grid holds.
        variants_[before]->setChecked(true);
        return;
    }
    rateChoice_ = rateChoice;
    // The variants belong to the country whose data is 0, so clicking one selects that country.
    countries_->setCurrentIndex(countries_->findData(0));
    selectCountryTable();
}

void RateFrame::selectCountryTable()
{
    const QDir data(dataFolder_);
    const bool france = isFrance();
    // Empty slots of variants_ are skipped; the buttons show only for France.
    for (QRadioButton *b : variants_)
        if (b)
            b->setVisible(france);
    bool copied = true;
    if (france) {
        variants_[rateChoice_]->setChecked(true);
        copied = copyFileOver(data.filePath(frenchVariantFileName(rateChoice_)), data.filePath(kFranceTableFileName));
    }
    // The market label shows only for France with a variant from RateChoiceEcb up; its text is set
    // either way.
    market_->setVisible(france && rateChoice_ >= RateChoiceEcb);
    market_->setText(rateChoice_ == RateChoiceEcb ? QStringLiteral("BCE") : QStringLiteral("Banque de France"));
    showVariantColours();
    // The working copy is made only if the France copy succeeded, and any failure removes it.
    copied = copied && copyFileOver(data.filePath(chosenTableFile()), data.filePath(kWorkingRateFileName));
    if (!copied) {
        // The working file still holds the table chosen before: a calculation would take
        // its rates for the new table's. Without it the run says the table is missing.
        QFile::remove(data.filePath(kWorkingRateFileName));
        prompts_.message(kRateTableNotLoaded.arg(QDir::toNativeSeparators(dataFolder_)), PromptIcon::Critical,
                         applicationTitle());
    }
    // The grid reloads, lastCountry_ is updated and tableChosen is emitted even after a failure,
    // so the frame now stands for the new choice.
    grid_->reload();
    lastCountry_ = countryIndex();
    updateStaleWarning();
    emit tableChosen();
}

// The chosen variant stands out in blue.
void RateFrame::showVariantColours()
{
    for (int choice = RateChoiceProfessionals; choice <= RateChoiceBanqueDeFrance; ++choice) {
        QPalette p = variants_[choice]->palette();
        // Unchosen variants take the frame's own text colour, which undoes an earlier blue.
        p.setColor(QPalette::WindowText, choice == rateChoice_ ? QColor(0, 0, 255) : palette().color(QPalette::WindowText));
        variants_[choice]->setPalette(p);
    }
}

// The legal rate is published twice a year: a table without the current half-year would
// compute it with the previous rate without anybody knowing.
void RateFrame::updateStaleWarning()
{
    const bool legal = isFrance() && (rateChoice_ == RateChoiceIndividuals || rateChoice_ == RateChoiceProfessionals);
    bool stale = false;
    // Only France's two legal-rate variants are checked, and no warning shows until setToday has
    // given a day.
    if (legal && !today_.isNull()) {
        int y, m, d;
        today_.toYmd(y, m, d);
        // The half-year starts on 1 January or 1 July. For 15 September the table needs a row
        // starting on or after 1 July of that year; rows without a start are ignored.
        const Date halfYear = Date::fromYmd(y, m <= 6 ? 1 : 7, 1);
        Date last;
        for (const RatePeriod &row : grid_->table().rows)
            if (!row.start.isNull() && row.start > last)
                last = row.start;
        stale = last < halfYear;
    }
    stale_->setText(QStringLiteral("Taux du semestre en cours absent de la table."));
    stale_->setVisible(stale);
}

void RateFrame::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    // The stale warning and the market label share the top at 136, under the variants. The grid
    // fills the rest below 168, with 8-pixel margins at the sides and bottom.
    stale_->setGeometry(8, 136, width() - 16, 30);
    // Under the variants, where the stale warning of the legal rates stands: beside "Taux
    // BCE" there was room for "BCE" but not for "Banque de France".
    market_->setGeometry(12, 136, width() - 20, 20);
    grid_->setGeometry(8, 168, width() - 16, height() - 176);
}

} // namespace moratix

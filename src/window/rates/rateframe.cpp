#include "rateframe.h"

#include "rategrid.h"
#include "core/rates/ratetablefiles.h"
#include "core/rates/ratetablesaving.h"

#include "core/calc/calculationrun.h"
#include "core/calc/workingratetable.h"
#include "core/common/prompts.h"
#include "core/common/textfile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

namespace moratix {

namespace {

// The variants' buttons stand one under the other, the labels under them, then the grid.
constexpr int kFirstVariantY = 50;
constexpr int kVariantRowHeight = 21;

} // namespace

RateFrame::RateFrame(Prompts &prompts, const SettingsStore &settings, const QString &dataFolder, QWidget *parent)
    : QGroupBox(QStringLiteral("Table des taux"), parent), prompts_(prompts), settings_(settings), dataFolder_(dataFolder)
{
    setObjectName(QStringLiteral("FraTaux"));
    countries_ = new QComboBox(this);
    countries_->setObjectName(QStringLiteral("CmbPays"));
    countries_->setPlaceholderText(QStringLiteral("Choisissez votre table des taux"));
    countries_->setGeometry(8, 22, 159, 24);
    connect(countries_, QOverload<int>::of(&QComboBox::activated), this, [this] { onCountryActivated(); });

    int row = 0;
    for (const RateTableKind &variant : RateTableKind::fixedKinds()) {
        if (!variant.isVariant())
            continue;
        const RateTableFacts &facts = variant.facts();
        auto *b = new QRadioButton(QString::fromUtf8(facts.variantText), this);
        b->setObjectName(QString::fromUtf8(facts.variantObjectName));
        b->setToolTip(QString::fromUtf8(facts.variantToolTip));
        b->setGeometry(12, kFirstVariantY + row * kVariantRowHeight, 150, 20);
        connect(b, &QRadioButton::clicked, this, [this, variant] { onVariantClicked(variant); });
        variants_.emplace_back(variant, b);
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
    grid_->setWorkingFile(QDir(dataFolder_).filePath(kWorkingRateFileName));
}

int RateFrame::listIndex() const
{
    return countries_->currentIndex() < 0 ? variant_.listIndex() : countries_->currentData().toInt();
}

RateTableKind RateFrame::kind() const { return RateTableKind::ofListEntry(listIndex(), variant_); }

QRadioButton *RateFrame::buttonOf(const RateTableKind &variant) const
{
    for (const auto &[kind, button] : variants_)
        if (kind == variant)
            return button;
    return nullptr;
}

QString RateFrame::chosenTableFile() const
{
    for (const RateCatalogueEntry &e : catalogue_)
        if (e.index == listIndex())
            return e.fileName;
    return kFranceTableFileName;
}

QString RateFrame::chosenTableName() const
{
    for (const RateCatalogueEntry &e : catalogue_)
        if (e.index == listIndex())
            return e.name;
    return QString();
}

void RateFrame::reloadCatalogue()
{
    // The France entry is the copy of the variant in use; a new data folder has none yet.
    const QDir data(dataFolder_);
    if (!QFileInfo::exists(data.filePath(kFranceTableFileName)))
        copyFileOver(data.filePath(RateTableKind().fileName()), data.filePath(kFranceTableFileName));
    catalogue_ = rateCatalogue(dataFolder_);
    const QSignalBlocker quiet(countries_);
    countries_->clear();
    for (const RateCatalogueEntry &e : catalogue_)
        countries_->addItem(e.name, e.index);
}

void RateFrame::choose(const RateTableKind &kind, std::optional<RateTableKind> variant)
{
    if (kind.isVariant())
        variant_ = kind;
    else if (variant && variant->isVariant())
        variant_ = *variant;
    const int position = countries_->findData(kind.listIndex());
    countries_->setCurrentIndex(position < 0 ? countries_->findData(variant_.listIndex()) : position);
    selectCountryTable();
}

void RateFrame::setToday(Date today)
{
    today_ = today;
    updateStaleWarning();
}

bool RateFrame::offerToKeepEdits()
{
    grid_->commitEdit();
    const QDir data(dataFolder_);
    const RateTableKind chosen = kind();
    if (!isRateTableModified(data.filePath(kWorkingRateFileName), data.filePath(chosenTableFile()), chosen, settings_)
        || !prompts_.question(kRateTableModifiedQuestion, PromptIcon::Question))
        return true;
    if (saveModifiedRateTable(dataFolder_, chosenTableFile(), chosen))
        return true;
    prompts_.message(kRateTableNotSaved.arg(QDir::toNativeSeparators(dataFolder_)), PromptIcon::Critical);
    return false;
}

std::optional<RateTableReading> RateFrame::ratesForRun() const
{
    const QDir data(dataFolder_);
    // The table as chosen, or the working table when it cannot be read.
    if (kind().facts().workingFile == WorkingFileRule::AsChosen)
        if (std::optional<RateTableReading> chosen = readSortedRateTable(data.filePath(chosenTableFile())))
            return chosen;
    return readSortedRateTable(data.filePath(kWorkingRateFileName));
}

void RateFrame::afterRun(const RunOutcome &outcome)
{
    const QDir data(dataFolder_);
    const QString working = data.filePath(kWorkingRateFileName);
    const RateTableKind chosen = kind();
    switch (chosen.facts().workingFile) {
    case WorkingFileRule::Edited:
        break;
    case WorkingFileRule::EditedForOneRun:
        // Whatever stopped the run, but for a missing L211-18 date, as the program always did.
        if (outcome.progress != RunProgress::L211DateMissing && !chosen.fileName().isEmpty())
            copyFileOver(data.filePath(chosen.fileName()), working);
        break;
    case WorkingFileRule::AsChosen:
        if (outcome.progress != RunProgress::RatesTaken)
            break;
        if (outcome.semesterSchedule) {
            WorkingRateTables schedule;
            schedule.working = *outcome.semesterSchedule;
            saveWorkingRateTable(schedule, working);
        } else {
            copyFileOver(data.filePath(chosenTableFile()), working);
        }
        break;
    }
}

void RateFrame::takeUpdatedTables()
{
    grid_->commitEdit();
    const QDir data(dataFolder_);
    const RateTableKind chosen = kind();
    if (isRateTableModified(data.filePath(kWorkingRateFileName), data.filePath(chosenTableFile()), chosen, settings_))
        return;
    bool copied = !chosen.isVariant()
        || copyFileOver(data.filePath(chosen.fileName()), data.filePath(kFranceTableFileName));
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
        if (countries_->itemData(i).toInt() == lastListIndex_)
            before = i;
    {
        const QSignalBlocker quiet(countries_);
        countries_->setCurrentIndex(before);
    }
    // Edits the user wanted kept and that could not be written stay in the grid, with
    // their table, rather than be overwritten by the next one.
    if (!offerToKeepEdits())
        return;
    countries_->setCurrentIndex(chosen);
    selectCountryTable();
}

void RateFrame::onVariantClicked(const RateTableKind &variant)
{
    const RateTableKind before = variant_;
    if (!offerToKeepEdits()) {
        buttonOf(before)->setChecked(true);
        return;
    }
    variant_ = variant;
    countries_->setCurrentIndex(countries_->findData(variant.listIndex()));
    selectCountryTable();
}

void RateFrame::selectCountryTable()
{
    const QDir data(dataFolder_);
    const RateTableKind chosen = kind();
    for (const auto &[variant, button] : variants_)
        button->setVisible(chosen.isVariant());
    bool copied = true;
    if (chosen.isVariant()) {
        buttonOf(variant_)->setChecked(true);
        copied = copyFileOver(data.filePath(variant_.fileName()), data.filePath(kFranceTableFileName));
    }
    const char *market = chosen.facts().marketLabel;
    market_->setVisible(market != nullptr);
    if (market)
        market_->setText(QString::fromUtf8(market));
    showVariantColours();
    copied = copied && copyFileOver(data.filePath(chosenTableFile()), data.filePath(kWorkingRateFileName));
    if (!copied) {
        // The working file still holds the table chosen before: a calculation would take
        // its rates for the new table's. Without it the run says the table is missing.
        QFile::remove(data.filePath(kWorkingRateFileName));
        prompts_.message(kRateTableNotLoaded.arg(QDir::toNativeSeparators(dataFolder_)), PromptIcon::Critical);
    }
    grid_->reload();
    lastListIndex_ = listIndex();
    updateStaleWarning();
    emit tableChosen();
}

// The chosen variant stands out in blue.
void RateFrame::showVariantColours()
{
    for (const auto &[variant, button] : variants_) {
        QPalette p = button->palette();
        p.setColor(QPalette::WindowText, variant == variant_ ? QColor(0, 0, 255) : palette().color(QPalette::WindowText));
        button->setPalette(p);
    }
}

// The legal rate is published twice a year: a table without the current half-year would
// compute it with the previous rate without anybody knowing.
void RateFrame::updateStaleWarning()
{
    const bool halfYearly = kind().facts().dating == RateTableDating::HalfYears;
    bool stale = false;
    if (halfYearly && !today_.isNull()) {
        int y, m, d;
        today_.toYmd(y, m, d);
        const Date halfYear = Date::fromYmd(y, m <= 6 ? 1 : 7, 1);
        Date last;
        for (const RatePeriod &row : grid_->table().rows)
            if (!row.start.isNull() && row.start > last)
                last = row.start;
        stale = last < halfYear;
    }
    stale_->setText(QStringLiteral("Taux du semestre en cours absent de la table."));
    stale_->setVisible(stale);
    placeContents();
}

void RateFrame::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    placeContents();
}

// The grid comes up under whatever shows above it: a table without variants (Belgium) left
// an empty band there, as high as the variants and the warning it does not have.
void RateFrame::placeContents()
{
    const bool variantsShown = !variants_.empty() && !variants_.front().second->isHidden();
    int top = variantsShown ? kFirstVariantY + static_cast<int>(variants_.size()) * kVariantRowHeight + 2
                            : kFirstVariantY;
    stale_->setGeometry(8, top, width() - 16, 30);
    // Under the variants, where the stale warning of the legal rates stands: beside "Taux
    // BCE" there was room for "BCE" but not for "Banque de France".
    market_->setGeometry(12, top, width() - 20, 20);
    if (!stale_->isHidden())
        top += stale_->height() + 2;
    else if (!market_->isHidden())
        top += market_->height() + 2;
    grid_->setGeometry(8, top, width() - 16, height() - top - 8);
}

} // namespace moratix

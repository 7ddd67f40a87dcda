#include "rateframe.h"

#include "ratetablefiles.h"

#include "calc/ratetable.h"
#include "common/numbermasks.h"
#include "common/textfile.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>

namespace moratix {

RateFrame::RateFrame(const QString &dataFolder, QWidget *parent)
    : QGroupBox(QStringLiteral("Table des taux"), parent), dataFolder_(dataFolder)
{
    setObjectName(QStringLiteral("FraTaux"));
    countries_ = new QComboBox(this);
    countries_->setObjectName(QStringLiteral("CmbPays"));
    countries_->setPlaceholderText(QStringLiteral("Choisissez votre table des taux"));
    countries_->setGeometry(8, 22, 159, 24);

    const struct {
        int choice;
        const char *name;
        const char *text;
        const char *tip;
    } variants[] = {{2, "OptPart", "Particulier", ""},
                    {1, "OptPro", "Professionnel", ""},
                    {3, "OptBCE", "Taux BCE", "Taux Banque Centrale Européenne"},
                    {4, "OptBdF", "Taux BdF", "Taux Banque de France"}};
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

    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("GrilleTaux"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Date de début"), QStringLiteral("Taux")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(22);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->setColumnWidth(1, 53);
    connect(countries_, QOverload<int>::of(&QComboBox::activated), this, [this] { onCountryChanged(); });
}

int RateFrame::countryIndex() const
{
    return countries_->currentIndex() < 0 ? 0 : countries_->currentData().toInt();
}

int RateFrame::rateChoice() const { return countryIndex() == 0 ? rateChoice_ : 0; }

QString RateFrame::chosenTableFile() const
{
    for (const RateCatalogueEntry &e : catalogue_)
        if (e.index == countryIndex())
            return e.fileName;
    return kFranceTableFileName;
}

void RateFrame::reloadCatalogue()
{
    // The France entry is the copy of the variant in use; a new data folder has none yet.
    const QDir data(dataFolder_);
    if (!QFileInfo::exists(data.filePath(kFranceTableFileName)))
        copyFileOver(data.filePath(frenchVariantFileName(1)), data.filePath(kFranceTableFileName));
    catalogue_ = rateCatalogue(dataFolder_);
    countries_->clear();
    for (const RateCatalogueEntry &e : catalogue_)
        countries_->addItem(e.name, e.index);
}

void RateFrame::choose(int countryIndex, int rateChoice)
{
    const int position = countries_->findData(countryIndex);
    countries_->setCurrentIndex(position < 0 ? countries_->findData(0) : position);
    if (countryIndex == 0 && rateChoice >= 1 && rateChoice <= 4)
        rateChoice_ = rateChoice;
    onCountryChanged();
}

void RateFrame::onCountryChanged()
{
    const bool france = isFrance();
    for (QRadioButton *b : variants_)
        if (b)
            b->setVisible(france);
    if (france) {
        onVariantClicked(rateChoice_);
        return;
    }
    copyFileOver(QDir(dataFolder_).filePath(chosenTableFile()), QDir(dataFolder_).filePath(QStringLiteral("Taux.txt")));
    showWorkingTable();
    emit tableChosen();
}

void RateFrame::onVariantClicked(int rateChoice)
{
    rateChoice_ = rateChoice;
    variants_[rateChoice]->setChecked(true);
    const QDir data(dataFolder_);
    const QString variant = data.filePath(frenchVariantFileName(rateChoice));
    copyFileOver(variant, data.filePath(kFranceTableFileName));
    copyFileOver(variant, data.filePath(QStringLiteral("Taux.txt")));
    showWorkingTable();
    emit tableChosen();
}

void RateFrame::showWorkingTable()
{
    const RateTable table =
        parseRateTable(readTextLines(QDir(dataFolder_).filePath(QStringLiteral("Taux.txt"))).value_or(QStringList()));
    grid_->setRowCount(static_cast<int>(table.rows.size()));
    int r = 0;
    for (const RatePeriod &row : table.rows) {
        auto *date = new QTableWidgetItem(row.start.isNull() ? QString() : formatDate(row.start));
        date->setTextAlignment(Qt::AlignCenter);
        auto *rate = new QTableWidgetItem(QLatin1Char(' ') + formatNumber(row.rate, NumberMask::Rate2));
        rate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(r, 0, date);
        grid_->setItem(r, 1, rate);
        ++r;
    }
}

void RateFrame::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    grid_->setGeometry(8, 140, width() - 16, height() - 148);
}

} // namespace moratix

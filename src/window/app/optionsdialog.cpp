/*
 * Builds a non-modal options dialog, fills its widgets from the settings store and writes them
 * back whenever it is validated or closed. The constructor runs build() and then load(), since
 * load() fills the widgets build() creates. validate() and closeEvent() both go through
 * applyAndStore(). The appliedBeforeClose_ flag stops a validated close from storing a second
 * time. While the dialog is open, clicks on the L211 box and on the four anatocisme buttons are
 * signalled at once, and applied() follows every store. The raw anatocisme and capitaliser texts
 * are kept, so a value no button stands for is written back as it was read.
 */
#include "optionsdialog.h"

#include "core/common/prompts.h"
#include "core/common/settings.h"
#include "core/common/settingsstore.h"
#include "core/common/settingstable.h"
#include "window/output/printers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace moratix {

namespace {

// Shown when the typed folder fails canBeListed(); applyAndStore() then reports failure and
// validate() keeps the dialog open.
const QString kFolderRefused =
    QStringLiteral("Le dossier spécifié pour les archives n'existe pas ou n'est pas accessible.");

// The window's place and height beside the main window, in pixels of 15 twips.
const QPoint kOffsetFromMainWindow(50, 47);
// An upper bound only: build() lowers it to the screen's available height when that is smaller.
const int kHeight = 600;

// The cases must be listed from there: a folder that exists but cannot be read or entered
// is as useless as a missing one.
bool canBeListed(const QString &folder)
{
    const QFileInfo info(folder);
    // On a directory, the executable permission is what allows entering it, so all three checks
    // are needed before the cases can be listed.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

// Like the two helpers below, it creates the widget as a child of parent, so Qt deletes it with
// that parent; the object name comes from a Latin-1 literal.
QCheckBox *checkBox(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QRadioButton *radio(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QGroupBox *frame(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QComboBox *printerList(const char *name, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    // A printer the system does not list (yet) may still be typed in.
    list->setEditable(true);
    // NoInsert keeps a typed name out of the list; it stays as the edit text, which currentText()
    // returns when the values are stored.
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

} // namespace

OptionsDialog::OptionsDialog(SettingsStore &settings, Prompts &prompts, QString dataFolder,
                             QString casesFolder, QWidget *parent)
    : QDialog(parent), settings_(settings), prompts_(prompts), dataFolder_(std::move(dataFolder)),
      casesFolder_(std::move(casesFolder))
{
    setObjectName(QStringLiteral("F3"));
    setWindowTitle(QStringLiteral("Options"));
    // Non-modal, so the main window stays usable while the dialog is open; this is why the L211
    // and capitalisation choices are signalled at once.
    setModal(false);
    build();
    load();
}

void OptionsDialog::build()
{
    auto *layout = new QVBoxLayout(this);

    auto *options = frame("Frame2", QStringLiteral("Options"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    calendar_ = checkBox("ChkCalendrier", QStringLiteral("Utiliser le calendrier"), options);
    keypad_ = checkBox("ChkClavier", QStringLiteral("Utiliser le clavier numérique virtuel"), options);
    letterhead_ = checkBox("ChkEntete", QStringLiteral("Imprimer l'entête sur le document"), options);
    noUpdates_ = checkBox("ChkMaj", QStringLiteral("Ne pas me proposer les mises à jour"), options);
    rateUpdate_ = checkBox("ChkMajTaux", QStringLiteral("Mise à jour automatique des taux"), options);
    currency_ = new QComboBox(options);
    currency_->setObjectName(QStringLiteral("Combo1"));
    // The currency is stored as this list's index, so the order of the items is what the setting
    // means: 0 is Euro, 1 Franc Pacifique.
    currency_->addItems({QStringLiteral("Euro"), QStringLiteral("Franc Pacifique")});
    l211_ = checkBox("ChkL211", QStringLiteral("Article L211-18"), options);
    // The casts give the braced list one element type, so it can be iterated as an
    // initializer_list.
    for (QWidget *w : {static_cast<QWidget *>(calendar_), static_cast<QWidget *>(keypad_),
                       static_cast<QWidget *>(letterhead_), static_cast<QWidget *>(noUpdates_),
                       static_cast<QWidget *>(rateUpdate_), static_cast<QWidget *>(currency_),
                       static_cast<QWidget *>(l211_)})
        optionsLayout->addWidget(w);
    layout->addWidget(options);

    auto *anatocisme = frame("Frame4", QStringLiteral("Anatocisme"), this);
    auto *anatocismeLayout = new QVBoxLayout(anatocisme);
    // Each inner frame holds one rule, so that its two buttons exclude only each other.
    auto *start = frame("Frame6", QString(), anatocisme);
    auto *startLayout = new QVBoxLayout(start);
    // Neither button starts checked; load() checks one only when the stored text is "0" or "1".
    fromStart_ = radio("OptAnatocisme1", QStringLiteral("À partir de la date de début de calcul"), start);
    fromJudgment_ = radio("OptAnatocisme2", QStringLiteral("À partir de la date d'application du jugement"), start);
    startLayout->addWidget(fromStart_);
    startLayout->addWidget(fromJudgment_);
    auto *dates = frame("Frame7", QString(), anatocisme);
    auto *datesLayout = new QVBoxLayout(dates);
    yearEnd_ = radio("OptAnatocisme3", QStringLiteral("Capitaliser au 31 décembre"), dates);
    anniversary_ = radio("OptAnatocisme4", QStringLiteral("Capitaliser à la date anniversaire"), dates);
    datesLayout->addWidget(yearEnd_);
    datesLayout->addWidget(anniversary_);
    anatocismeLayout->addWidget(start);
    anatocismeLayout->addWidget(dates);
    layout->addWidget(anatocisme);

    auto *pdf = frame("Frame3", QStringLiteral("Choisir une Imprimante PDF"), this);
    pdfPrinter_ = printerList("CmbImprimantesPDF", pdf);
    (new QVBoxLayout(pdf))->addWidget(pdfPrinter_);
    layout->addWidget(pdf);

    auto *paper = frame("Frame5", QStringLiteral("Choisir une Imprimante Papier"), this);
    paperPrinter_ = printerList("CmbImprimantesPapier", paper);
    (new QVBoxLayout(paper))->addWidget(paperPrinter_);
    layout->addWidget(paper);

    auto *folderFrame = frame("FraDossier", QStringLiteral("Où archiver les dossiers ?"), this);
    auto *folderLayout = new QHBoxLayout(folderFrame);
    folder_ = new QLineEdit(folderFrame);
    folder_->setObjectName(QStringLiteral("TxtNomDossierSauvegarde"));
    auto *browseButton = new QPushButton(QStringLiteral("Parcourir…"), folderFrame);
    browseButton->setObjectName(QStringLiteral("CmdParcourir"));
    // With auto-default off on Parcourir and Retour, Enter keeps triggering Valider, the default
    // button, even when one of them has focus.
    browseButton->setAutoDefault(false);
    folderLayout->addWidget(folder_, 1);
    folderLayout->addWidget(browseButton);
    layout->addWidget(folderFrame);

    auto *buttons = new QHBoxLayout;
    auto *validate = new QPushButton(QStringLiteral("Valider"), this);
    validate->setObjectName(QStringLiteral("CmdValider"));
    validate->setDefault(true);
    auto *back = new QPushButton(QStringLiteral("Retour"), this);
    back->setObjectName(QStringLiteral("CmdRetour"));
    back->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(validate);
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(validate, &QPushButton::clicked, this, &OptionsDialog::validate);
    // Retour goes through close(), so closeEvent() still stores every value; it does not discard
    // the changes.
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    connect(browseButton, &QPushButton::clicked, this, &OptionsDialog::browse);
    // The main window shows or hides its own L211 box while the options are still open.
    connect(l211_, &QCheckBox::clicked, this, &OptionsDialog::l211Shown);
    // Any radio click reports both rules together, each read through anatocismeValue() and
    // capitaliserValue().
    for (QRadioButton *button : {fromStart_, fromJudgment_, yearEnd_, anniversary_})
        connect(button, &QRadioButton::clicked, this, &OptionsDialog::emitCapitalisation);

    // Beside the main window, and never taller than the screen.
    int height = kHeight;
    // The parent's screen is used when there is a parent, the dialog's own otherwise; with no
    // screen the height stays 600.
    if (const QScreen *s = parentWidget() ? parentWidget()->screen() : screen())
        height = std::min(height, s->availableGeometry().height());
    resize(sizeHint().width(), height);
    // The offset is added to the parent's top-level window, e.g. a window at (100, 80) places the
    // dialog at (150, 127).
    if (QWidget *host = parentWidget() ? parentWidget()->window() : nullptr)
        move(host->geometry().topLeft() + kOffsetFromMainWindow);
}

void OptionsDialog::load()
{
    // A stored index of 5 or of -1, with two items in the list, both select index 0.
    const int currencyIndex = settings::currency(settings_);
    // An index outside the list falls back on the first currency rather than showing none.
    currency_->setCurrentIndex(currencyIndex >= 0 && currencyIndex < currency_->count() ? currencyIndex : 0);

    calendar_->setChecked(settings::calendarEnabled(settings_));
    keypad_->setChecked(settings::keypadEnabled(settings_));
    letterhead_->setChecked(settings::letterhead(settings_));
    noUpdates_->setChecked(settings::noUpdateOffers(settings_));
    // The box shows the stored text, not the value a missing one reads as: the window's
    // start-up has stored it before the dialog can open, and a store it has not filled
    // leaves the box empty, as the dialog has always shown it.
    rateUpdate_->setChecked(settings_.read(settingName(Setting::RateUpdate)) == QLatin1String("1"));

    // A text other than "0" or "1" selects neither button; it is then written back
    // unchanged.
    anatocismeRead_ = readSetting(settings_, Setting::Anatocisme);
    capitaliserRead_ = readSetting(settings_, Setting::Capitaliser);
    if (anatocismeRead_ == QLatin1String("0"))
        fromStart_->setChecked(true);
    else if (anatocismeRead_ == QLatin1String("1"))
        fromJudgment_->setChecked(true);
    if (capitaliserRead_ == QLatin1String("0"))
        yearEnd_->setChecked(true);
    else if (capitaliserRead_ == QLatin1String("1"))
        anniversary_->setChecked(true);

    l211_->setChecked(settings::l211Shown(settings_));

    folder_->setText(QDir::toNativeSeparators(casesFolder_));

    // The same system list feeds both boxes; the stored names are set as edit text afterwards, so
    // they show even when absent from the list.
    const QStringList printers = availablePrinterNames();
    pdfPrinter_->addItems(printers);
    paperPrinter_->addItems(printers);
    pdfPrinter_->setEditText(settings::pdfPrinter(settings_));
    paperPrinter_->setEditText(settings::paperPrinter(settings_));
    // What an empty choice does, where the choice is made.
    pdfPrinter_->lineEdit()->setPlaceholderText(QStringLiteral("Aucune : Moratix écrit le PDF lui-même"));
    paperPrinter_->lineEdit()->setPlaceholderText(QStringLiteral("Aucune : l'imprimante par défaut de l'ordinateur"));
}

// With no button checked, the value comes from the text read at load, so an unknown stored value
// keeps being reported unchanged.
int OptionsDialog::anatocismeValue() const
{
    if (fromStart_->isChecked())
        return 0;
    if (fromJudgment_->isChecked())
        return 1;
    return settings::toInt16(anatocismeRead_);
}

int OptionsDialog::capitaliserValue() const
{
    if (yearEnd_->isChecked())
        return 0;
    if (anniversary_->isChecked())
        return 1;
    return settings::toInt16(capitaliserRead_);
}

void OptionsDialog::emitCapitalisation()
{
    emit capitalisationRulesChanged(anatocismeValue(), capitaliserValue());
}

// Every setting is written before the folder is checked, so a refused folder does not lose the
// other choices; applied() is emitted in both outcomes.
bool OptionsDialog::applyAndStore()
{
    settings::setCalendarEnabled(settings_, calendar_->isChecked());
    settings::setKeypadEnabled(settings_, keypad_->isChecked());
    settings::setLetterhead(settings_, letterhead_->isChecked());
    settings::setNoUpdateOffers(settings_, noUpdates_->isChecked());
    settings::setRateUpdateFlag(settings_, rateUpdate_->isChecked());
    settings::setCurrency(settings_, currency_->currentIndex());
    // When neither button is checked, the stored text goes back as read, e.g. "2" stays "2"
    // instead of becoming a number.
    const bool anatocismeChosen = fromStart_->isChecked() || fromJudgment_->isChecked();
    writeSetting(settings_, Setting::Anatocisme,
                 anatocismeChosen ? QString::number(anatocismeValue()) : anatocismeRead_);
    const bool capitaliserChosen = yearEnd_->isChecked() || anniversary_->isChecked();
    writeSetting(settings_, Setting::Capitaliser,
                 capitaliserChosen ? QString::number(capitaliserValue()) : capitaliserRead_);
    settings::setL211Shown(settings_, l211_->isChecked());
    settings::setPdfPrinter(settings_, pdfPrinter_->currentText());
    settings::setPaperPrinter(settings_, paperPrinter_->currentText());

    bool folderAccepted = true;
    const QString chosen = folder_->text();
    // An empty field, or one naming the same folder, changes nothing: "C:\Dossiers\" against
    // "C:/Dossiers" cleans to the same path.
    if (!chosen.isEmpty() && QDir::cleanPath(QDir::fromNativeSeparators(chosen)) != QDir::cleanPath(casesFolder_)) {
        // casesFolder_ is replaced before the check, and is then overwritten by the fallback if
        // the folder is refused.
        casesFolder_ = QDir::fromNativeSeparators(chosen);
        if (canBeListed(casesFolder_)) {
            settings::setCasesFolder(settings_, casesFolder_);
        } else {
            // The stored folder is left as it was; until it is fixed the cases go to the
            // data folder's own.
            casesFolder_ = settings::fallbackCasesFolder(dataFolder_);
            prompts_.message(kFolderRefused, PromptIcon::Critical);
            // Selecting the text and focusing the field lets the user retype at once; the false
            // result keeps validate() from closing.
            folder_->selectAll();
            folder_->setFocus();
            folderAccepted = false;
        }
    }
    emit applied();
    return folderAccepted;
}

void OptionsDialog::validate()
{
    // A refused folder leaves the dialog open, with the values other than the folder already
    // stored.
    if (!applyAndStore())
        return;
    // Marks this close as already stored, so closeEvent() does not store and show any message a
    // second time.
    appliedBeforeClose_ = true;
    close();
}

void OptionsDialog::closeApplying()
{
    // Storing happens in closeEvent(), so closing is all this needs.
    close();
}

void OptionsDialog::reject()
{
    // Escape reaches reject(); sending it to close() makes it pass through closeEvent() and store
    // the values like any other way out.
    close();
}

void OptionsDialog::browse()
{
    // The picker opens on the folder currently typed, converted back from native separators.
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Où archiver les dossiers ?"), QDir::fromNativeSeparators(folder_->text()));
    // A cancelled picker returns an empty string, which leaves the field as it was.
    if (!chosen.isEmpty())
        folder_->setText(QDir::toNativeSeparators(chosen));
}

// QDialog's own handling would only reject; every way out must store the values first.
void OptionsDialog::closeEvent(QCloseEvent *event)
{
    // The result is not checked here: after a refused folder's message, the dialog still closes.
    if (!appliedBeforeClose_)
        applyAndStore();
    // Cleared so that a later close of the same dialog object stores the values again.
    appliedBeforeClose_ = false;
    event->accept();
    // Emitted on every accepted close, validated or not.
    emit closedOnce();
}

} // namespace moratix

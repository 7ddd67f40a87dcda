#include "mainwindow.h"

#include "backgrounddownloads.h"
#include "casescontroller.h"
#include "feedbackprompt.h"
#include "identityframe.h"
#include "optionsdialog.h"
#include "ratesupdateprogress.h"
#include "recoverquestion.h"
#include "screenfit.h"
#include "startup.h"
#include "versioncheck.h"
#include "windowgeometry.h"

#include "core/calc/casedata.h"
#include "core/calc/casefigurerules.h"
#include "core/calc/currencyamountmask.h"
#include "core/calc/fieldsinuse.h"
#include "core/calc/majorationdate.h"
#include "core/calc/rateadjustment.h"
#include "core/calc/storedrunsettings.h"
#include "core/calc/workingratetable.h"
#include "window/caseentry/casefields.h"
#include "window/caseentry/paymentsgrid.h"
#include "core/casefiles/casefilereader.h"
#include "core/casefiles/casefilewriter.h"
#include "core/casefiles/casefolder.h"
#include "core/common/clock.h"
#include "core/common/folderwritecheck.h"
#include "core/common/interruptedsaves.h"
#include "core/common/numbermasks.h"
#include "core/common/amountentryrule.h"
#include "core/common/prompts.h"
#include "core/common/settings.h"
#include "core/common/settingsstore.h"
#include "core/rates/ratesrefresh.h"
#include "core/statement/identityfile.h"
#include "window/output/reportoutput.h"
#include "window/output/statementclipboard.h"
#include "window/widgets/transientnote.h"
#include "core/statement/resultdatabase.h"
#include "window/rates/rateframe.h"
#include "window/rates/rategrid.h"
#include "window/widgets/datecalendar.h"
#include "window/widgets/floatinginputaids.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace moratix {

namespace {

// How long the typing pauses before the working copy follows it.
constexpr int kTypingPauseMs = 1000;

// The rates updated on demand: the user asked and waits for the answer, so a slow service
// gets longer than at the start-up, which no one waits for; the window stays free anyway.
constexpr int kRatesUpdateBudgetMs = 20000;
constexpr int kRatesUpdateTimeoutMs = 10000;

const QString kRateNotice = QStringLiteral(
    "Si vous avez choisi l'Option : \"Mise à jour automatique des taux\", les taux sont réinitialisés au "
    "démarrage du logiciel, excepté pour les taux personnalisés.\nDans ce cas, les modifications des taux ne "
    "sont fonctionnelles que pour le calcul en cours.");

// The link a table shows above the case fields (RateTableFacts::guideUrl), or nothing.
QString guideLink(const RateTableKind &kind)
{
    const RateTableFacts &facts = kind.facts();
    if (!facts.guideUrl)
        return QString();
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(QString::fromUtf8(facts.guideUrl), QString::fromUtf8(facts.guideText));
}

const QString kMajorationHelp = QStringLiteral(
    "<b>La majoration du taux de l'intérêt légal</b><br><br>"
    "En cas de condamnation, le taux de l'intérêt légal est majoré de cinq points à l'expiration d'un "
    "délai de deux mois à compter du jour où la décision de justice est devenue exécutoire, fût-ce par "
    "provision.<br><br>Indiquez le taux de majoration (en principe 5) et la date à partir de laquelle "
    "il s'applique (en principe deux mois après la date d'application du jugement).");

QLabel *label(const QString &text, QWidget *parent, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

} // namespace

MainWindow::MainWindow(MainWindowContext context, QWidget *parent) : QMainWindow(parent), context_(context)
{
    setWindowTitle(applicationTitle());
    setObjectName(QStringLiteral("F1"));
    buildWindow();
    buildMenu();
    startUp();
}

void MainWindow::buildWindow()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);

    rates_ = new RateFrame(context_.prompts, context_.settings, context_.folders.data, central);
    // Its height follows the column on its right, once that is built.
    rates_->setGeometry(twipRect(kWindowMarginTwips, 90, kRateFrameWidthTwips, 0));
    rateFrameTitle_ = rates_->title();
    setRateFrameMarks(context_.rateFrameMarks);

    const int left = twipsToPixels(kWindowMarginTwips + kRateFrameWidthTwips + 120);
    identity_ = new IdentityFrame(central);
    identity_->setGeometry(left, twipsToPixels(90), twipsToPixels(12000), twipsToPixels(2145));

    guide_ = new QLabel(guideLink(RateTableKind()), central);
    guide_->setObjectName(QStringLiteral("Label3"));
    connect(guide_, &QLabel::linkActivated, this, [this](const QString &link) { openLink(QUrl(link)); });
    guide_->setGeometry(left, identity_->geometry().bottom() + 2, twipsToPixels(12000), 18);

    caseFields_ = new CaseFields(context_.prompts, context_.clock, central);
    caseFields_->setGeometry(left, guide_->geometry().bottom() + 2, twipsToPixels(12000), twipsToPixels(6390));

    auto *rateChanges = new QGroupBox(QStringLiteral("Gestion des taux"), central);
    rateChanges->setObjectName(QStringLiteral("FraModificationTaux"));
    // The notice is read whole or not at all: a scrolled box showed three lines and a half
    // of its five, so the frame grows to its wrapped text, a point smaller than the fields.
    auto *notice = new QLabel(kRateNotice, rateChanges);
    notice->setObjectName(QStringLiteral("TxtModificationTaux"));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice->setFrameShape(QFrame::StyledPanel);
    notice->setMargin(2);
    QFont noticeFont = notice->font();
    noticeFont.setPointSizeF(noticeFont.pointSizeF() - 1);
    notice->setFont(noticeFont);
    constexpr int kNoticeWidth = 390;
    const int noticeHeight = std::max(twipsToPixels(1200) - 26, notice->heightForWidth(kNoticeWidth));
    rateChanges->setGeometry(left, caseFields_->geometry().bottom() + 2, twipsToPixels(12000), noticeHeight + 26);
    notice->setGeometry(twipsToPixels(90), 20, kNoticeWidth, noticeHeight);
    // One row of the frame: the field's name, its box, what it does to the rates.
    const auto rateChangeRow = [&](const QString &name, const char *objectName, const QString &after, int top) {
        label(name, rateChanges, QRect(410, top, 90, 22));
        auto *box = new QLineEdit(rateChanges);
        box->setObjectName(QString::fromLatin1(objectName));
        box->setGeometry(500, top, 60, 22);
        box->setAlignment(Qt::AlignRight);
        label(after, rateChanges, QRect(566, top, 230, 22));
        return box;
    };
    ratePlus_ = rateChangeRow(kRatePlusName, "TxtTauxPlus", QStringLiteral("à l'ensemble des taux pour le calcul"), 22);
    rateTimes_ = rateChangeRow(kRateTimesName, "TxtTauxMultiplie", QStringLiteral("l'ensemble des taux pour le calcul"), 48);
    connect(ratePlus_, &QLineEdit::editingFinished, this, [this] { checkRateChange(ratePlus_, kRatePlusName); });
    connect(rateTimes_, &QLineEdit::editingFinished, this, [this] { checkRateChange(rateTimes_, kRateTimesName); });

    majorationHelp_ = new QFrame(central);
    majorationHelp_->setObjectName(QStringLiteral("FraMajoration"));
    static_cast<QFrame *>(majorationHelp_)->setFrameShape(QFrame::Box);
    majorationHelp_->setAutoFillBackground(true);
    majorationHelp_->setGeometry(QRect(caseFields_->geometry().topLeft() + QPoint(40, 200),
                                       QSize(twipsToPixels(6495), twipsToPixels(3015))));
    auto *helpText = new QLabel(kMajorationHelp, majorationHelp_);
    helpText->setWordWrap(true);
    helpText->setGeometry(12, 12, majorationHelp_->width() - 40, majorationHelp_->height() - 24);
    auto *close = new QLabel(QStringLiteral("<a href=\"x\">X</a>"), majorationHelp_);
    close->setObjectName(QStringLiteral("X"));
    close->setGeometry(majorationHelp_->width() - 20, 4, 16, 16);
    connect(close, &QLabel::linkActivated, majorationHelp_, &QWidget::hide);
    majorationHelp_->hide();
    if (auto *aide = caseFields_->findChild<QLabel *>(QStringLiteral("LblAide")))
        connect(aide, &QLabel::linkActivated, this, [this] {
            majorationHelp_->show();
            majorationHelp_->raise();
        });

    // The window is as large as what it holds: the calendar and the keypad float over the
    // controls, placed where they fit when they show, and need no room kept for them.
    const int margin = twipsToPixels(kWindowMarginTwips);
    const int bottom = rateChanges->geometry().bottom() + 1;
    rates_->setGeometry(rates_->x(), rates_->y(), rates_->width(), bottom - rates_->y());
    central->setFixedSize(identity_->geometry().right() + 1 + margin, bottom + margin);

    aids_ = new FloatingInputAids(central, this);
    caseFields_->setInputAids(aids_);
    RateGrid *rateGrid = rates_->grid();
    rateGrid->setInputAids(aids_);
    connect(rateGrid, &RateGrid::popupsHideRequested, caseFields_, &CaseFields::hidePopups);
    connect(rateGrid, &RateGrid::focusAfficherRequested, caseFields_,
            [this] { caseFields_->showButton()->setFocus(); });

    connect(caseFields_, &CaseFields::caseEdited, this, &MainWindow::saveWorkingCopy);
    // Written also once the typing in a field or a cell pauses, the field not yet left: a
    // crash lost the amount being typed.
    typingPause_ = new QTimer(this);
    typingPause_->setSingleShot(true);
    typingPause_->setInterval(kTypingPauseMs);
    connect(typingPause_, &QTimer::timeout, this, &MainWindow::saveWorkingCopy);
    const auto restartPause = [this] { typingPause_->start(); };
    connect(caseFields_, &CaseFields::caseTyped, typingPause_, restartPause);
    connect(ratePlus_, &QLineEdit::textEdited, typingPause_, restartPause);
    connect(rateTimes_, &QLineEdit::textEdited, typingPause_, restartPause);
    connect(caseFields_, &CaseFields::outputRequested, this, &MainWindow::runCalculation);
    connect(identity_, &IdentityFrame::fieldEntered, caseFields_, &CaseFields::hidePopups);
    connect(identity_, &IdentityFrame::fieldLeft, this, &MainWindow::writeIdentity);
    connect(rates_, &RateFrame::tableChosen, this, &MainWindow::adaptToTable);
}

void MainWindow::buildMenu()
{
    auto *options = menuBar()->addAction(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("MnuOptions"));
    connect(options, &QAction::triggered, this, &MainWindow::openOptions);
    // The statement for the firm's letters and spreadsheets, computed from the case as typed
    // as the four output buttons compute theirs; the frame of the buttons has no room left.
    auto *copy = menuBar()->addAction(kCopyStatement);
    copy->setObjectName(QStringLiteral("MnuCopier"));
    connect(copy, &QAction::triggered, this, [this] { runCalculation(OutputMode::Clipboard); });
    // The window has no status line: what was done is said at the end of the menu bar.
    doneNote_ = new TransientNote(menuBar());
    doneNote_->setContentsMargins(0, 0, 8, 0);
    doneNote_->setMinimumWidth(doneNote_->fontMetrics().horizontalAdvance(kStatementCopied) + 8);
    menuBar()->setCornerWidget(doneNote_, Qt::TopRightCorner);
    auto *infos = menuBar()->addAction(QStringLiteral("Infos +"));
    infos->setObjectName(QStringLiteral("MnuInfosPlus"));
    connect(infos, &QAction::triggered, this, [this] {
        openLink(QUrl::fromLocalFile(context_.folders.dataFile(QStringLiteral("InfosPlus.txt"))));
    });
    // The notes on the ECB and Banque de France rates, shipped in the data folder.
    auto *rateNotes = menuBar()->addAction(QStringLiteral("Taux BCE et BdF"));
    rateNotes->setObjectName(QStringLiteral("ImSavoir2"));
    connect(rateNotes, &QAction::triggered, this, [this] {
        openLink(QUrl::fromLocalFile(context_.folders.dataFile(QStringLiteral("InfosPlus2.txt"))));
    });
    // Beside the notes on the rates, where one looks for them.
    ratesUpdateEntry_ = menuBar()->addAction(QStringLiteral("Mettre à jour les taux"));
    ratesUpdateEntry_->setObjectName(QStringLiteral("MnuMajTaux"));
    connect(ratesUpdateEntry_, &QAction::triggered, this, &MainWindow::updateRates);
    auto *quit = menuBar()->addAction(QStringLiteral("Quitter"));
    quit->setObjectName(QStringLiteral("MnuQuitter"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::openLink(const QUrl &url)
{
    openOrExplain(context_.openUrl, url, context_.prompts);
}

void MainWindow::startUp()
{
    installShippedFiles(context_.folders);
    // Every save of the window goes there: a folder that takes none is said at once, with
    // its reason, before any save fails on it.
    QString writeProblem;
    if (!folderIsWritable(context_.folders.data, &writeProblem)) {
        context_.prompts.message(dataFolderNotWritableMessage(context_.folders.data, writeProblem),
                                 PromptIcon::Critical);
        dataFolderWritable_ = false;
        return;
    }

    readIdentity();

    const SettingsStore &s = context_.settings;
    readFieldSettings();
    aids_->turnCalendarTo(context_.clock.today());

    cases_ = new CasesController(*this, context_.prompts, context_.settings, context_.folders.data);
    // What saves cut short by a crash left behind. A minute's margin spares the save another
    // copy of the program may be making in the same folders.
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-60);
    removeInterruptedSaves(context_.folders.data, QStringLiteral(".txt"), stale);
    removeInterruptedSaves(casesFolder(), QStringLiteral(".dos"), stale);
    caseFields_->newCaseButton()->hide();

    rates_->setToday(context_.clock.today());
    rates_->reloadCatalogue();
    // The entry of the list last in use, and the variant the France entry keeps meanwhile.
    const int storedChoice = settings::toInt16(settings::frenchVariant(s));
    const std::optional<RateTableKind> storedVariant = RateTableKind::variantFromStored(storedChoice);
    rates_->choose(RateTableKind::fromStored(settings::countryIndex(s), storedChoice)
                       .value_or(storedVariant.value_or(RateTableKind())),
                   storedVariant);

    // A result database that cannot serve (damaged, or holding tables of another shape)
    // would make every calculation fail: it is put aside and made anew, then backed up and
    // compacted.
    resultDatabaseReady_ = maintainResultDatabase(context_.folders.data, context_.prompts);

    // Placed on the screen as designed: centred, or in the corner of a screen of exactly
    // the window's width. On a screen too short for it, the window is shrunk in height and
    // put at the top. The designed drop from the top of the screen is taken only as far as
    // the whole window stays on it, and a screen narrower than the window keeps its left
    // side, the rate table.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int width = centralWidget()->width();
        const int frame = menuBar()->sizeHint().height() + 30; // menu and title bar
        const bool tooShort = area.height() < centralWidget()->height() + frame;
        if (tooShort)
            fitToScreenHeight(centralWidget(), double(area.height() - frame) / centralWidget()->height(),
                              aids_->calendar());
        const int x = area.width() <= width ? area.x() : area.x() + (area.width() - width) / 2;
        const int room = area.height() - (centralWidget()->height() + frame);
        move(x, area.width() == width || tooShort ? area.y() : area.y() + std::clamp(room, 0, twipsToPixels(900)));
    }
    setWindowTitle(applicationTitle() + QStringLiteral(" - Version ") + versionText());
    recoverWorkingCopy();
}

CaseData MainWindow::currentCase() const
{
    CaseData c = caseFields_->caseData();
    c.ratePlus = ratePlus_->text();
    c.rateTimes = rateTimes_->text();
    c.tableKind = rates_->kind();
    return c;
}

QString MainWindow::casesFolder() const { return cases_->casesFolder(); }

void MainWindow::setRateFrameMarks(const QString &marks) { rates_->setTitle(rateFrameTitle_ + marks); }

bool MainWindow::ratesUpdating() const { return ratesUpdateWaiting_ || (ratesUpdate_ && ratesUpdate_->running()); }

void MainWindow::setStartUpRefreshRunning(bool running)
{
    startUpRefreshRunning_ = running;
    if (running || !ratesUpdateWaiting_)
        return;
    ratesUpdateWaiting_ = false;
    startRatesUpdate();
}

void MainWindow::updateRates()
{
    if (ratesUpdating()) {
        // Its window may have been closed meanwhile: asking again brings it back.
        ratesProgress_->show();
        ratesProgress_->raise();
        return;
    }
    if (!ratesProgress_) {
        ratesProgress_ = new RatesUpdateProgress(this);
        // Under the menu entry that started it rather than over the case fields, which the
        // user may go on filling in meanwhile; a menu bar's height lower still, for the
        // title bar the window manager may put there.
        ratesProgress_->move(menuBar()->mapToGlobal(menuBar()->actionGeometry(ratesUpdateEntry_).bottomLeft())
                             + QPoint(0, menuBar()->height()));
    }
    ratesProgress_->show();
    if (startUpRefreshRunning_)
        ratesUpdateWaiting_ = true;
    else
        startRatesUpdate();
}

void MainWindow::startRatesUpdate()
{
    ratesUpdate_ = new BackgroundDownloads(this);
    SiteAccess access = context_.downloads;
    access.timeoutMs = std::max(access.timeoutMs, kRatesUpdateTimeoutMs);
    access.budget = QDeadlineTimer(kRatesUpdateBudgetMs);
    access.stop = ratesUpdate_->stopper();
    const RateSources sources = rateSources(context_.settings, access);
    const DataFolders folders = context_.folders;
    const Date today = context_.clock.today();
    ratesUpdate_->start<RatesRefreshOutcome>(
        [sources, folders, today] { return refreshRateTables(sources, folders, today); },
        [this](const RatesRefreshOutcome &outcome) { showRatesUpdated(outcome); });
}

void MainWindow::showRatesUpdated(const RatesRefreshOutcome &outcome)
{
    ratesUpdate_->deleteLater();
    ratesProgress_->hide();
    setRateFrameMarks(QString(outcome.missing, QLatin1Char('*')));
    if (outcome.installed > 0)
        rates_->takeUpdatedTables();
    context_.prompts.message(QStringLiteral("Mise à jour des taux :\n\n") + outcome.lines.join(QLatin1Char('\n')),
                             PromptIcon::Information);
}

void MainWindow::saveWorkingCopy()
{
    // A start-up that stopped early has no cases folder to keep a copy in.
    if (!cases_)
        return;
    // Written now, the copy the pause would write a moment later is the same one.
    if (typingPause_)
        typingPause_->stop();
    CaseData typed = currentCase();
    typed.payments = caseFields_->paymentsGrid()->paymentsAsTyped();
    writeWorkingCopy(casesFolder(), typed);
}

void MainWindow::adaptToTable()
{
    const RateTableKind kind = rates_->kind();
    caseFields_->adaptToTable(kind, !cases_ || cases_->currentFileName().isEmpty());
    // The help on the majoration floats over the fields like the calendar, and the next
    // table may have no majoration at all.
    majorationHelp_->hide();
    ratePlus_->setText(kind.defaultRatePlus());
    const QString guide = guideLink(kind);
    guide_->setVisible(!guide.isEmpty());
    if (!guide.isEmpty())
        guide_->setText(guide);
    writeIdentity();
}

void MainWindow::readIdentity()
{
    IdentityFileContent identity;
    identity.identity = identity_->identity();
    identity = readIdentityFileOrWarn(context_.folders.dataFile(kIdentityFileName), identity, context_.prompts);
    identity_->setIdentity(identity.identity);
}

void MainWindow::showCase(const CaseData &c)
{
    CaseData shown = c;
    // The amount as the field shows it after it is typed.
    if (const AmountEntry amount = initialAmountRule(settings::currency(context_.settings)).check(shown.initialAmount);
        amount.verdict == AmountEntry::Verdict::Accepted)
        shown.initialAmount = formatNumber(amount.value, amountMask(settings::currency(context_.settings)));
    rates_->choose(c.tableKind);
    caseFields_->showCase(shown);
    ratePlus_->setText(c.ratePlus);
    rateTimes_->setText(c.rateTimes);
}

void MainWindow::resetCaseFields()
{
    CaseData fresh;
    fresh.name = caseFields_->caseNameBox()->currentText();
    const RateTableKind kind = rates_->kind();
    fresh.majorationRate = kind.defaultMajoration();
    fresh.anatocisme = true;
    fresh.affectation = true;
    fresh.payments.assign(kMaxPayments, PaymentLine{});
    caseFields_->showCase(fresh);
    ratePlus_->setText(kind.defaultRatePlus());
    rateTimes_->clear();
}

void MainWindow::readFieldSettings()
{
    const SettingsStore &s = context_.settings;
    CaseFieldSettings fieldSettings;
    fieldSettings.calendarEnabled = settings::calendarEnabled(s);
    fieldSettings.keypadEnabled = settings::keypadEnabled(s);
    fieldSettings.currency = settings::currency(s);
    fieldSettings.anatocismeRule = settings::anatocismeRule(s);
    fieldSettings.capitaliserRule = settings::capitaliserRule(s);
    fieldSettings.l211Shown = settings::l211Shown(s);
    caseFields_->setSettings(fieldSettings);
    rates_->grid()->setCalendarEnabled(fieldSettings.calendarEnabled);
    rates_->grid()->setKeypadEnabled(fieldSettings.keypadEnabled);
}

// Refused as the case fields refuse a bad figure, the user sent back to mend it: the run
// would have read the leading digits of any text, a date typed there adding its day in
// points to every rate.
void MainWindow::checkRateChange(QLineEdit *field, const QString &name)
{
    // The message box takes the focus from the field, which ends its editing once more.
    if (checkingRateChange_)
        return;
    const AmountEntry rate = AmountEntryRule::caseField(name).check(field->text());
    if (rate.verdict != AmountEntry::Verdict::Refused) {
        if (field == ratePlus_ && rate.verdict == AmountEntry::Verdict::Accepted)
            field->setText(formatRate(rate.value));
        return;
    }
    checkingRateChange_ = true;
    context_.prompts.message(rate.refusal, PromptIcon::Exclamation);
    checkingRateChange_ = false;
    field->selectAll();
    field->setFocus();
}

void MainWindow::openOptions()
{
    if (options_) {
        options_->raise();
        return;
    }
    options_ = new OptionsDialog(context_.settings, context_.prompts, context_.folders.data, casesFolder(), this);
    options_->setAttribute(Qt::WA_DeleteOnClose);
    // Some choices act at once, before the dialog is closed.
    connect(options_, &OptionsDialog::l211Shown, this, [this](bool shown) {
        CaseFieldSettings changed = caseFields_->settings();
        changed.l211Shown = shown;
        caseFields_->setSettings(changed);
    });
    connect(options_, &OptionsDialog::capitalisationRulesChanged, this, [this](int anatocisme, int capitaliser) {
        CaseFieldSettings changed = caseFields_->settings();
        changed.anatocismeRule = anatocisme;
        changed.capitaliserRule = capitaliser;
        caseFields_->setSettings(changed);
    });
    connect(options_, &OptionsDialog::applied, this, [this] {
        readFieldSettings();
        cases_->refreshCaseList();
    });
    optionsVisited_ = false;
    options_->installEventFilter(this);
    options_->show();
    options_->activateWindow();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the dialog's last events come while it is being destroyed, when it is
    // no longer an OptionsDialog and comparing it with options_ would cast it to one.
    if (event->type() == QEvent::WindowActivate && watched == options_)
        optionsVisited_ = true;
    return QMainWindow::eventFilter(watched, event);
}

// Back in the window: the cases folder may have changed behind it, and an options dialog
// left open is closed, which applies its values. The list is refreshed every time, also
// after the options dialog was closed once, since that dialog may have changed the folder.
void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !cases_)
        return;
    cases_->refreshCaseList();
    // Only a return from the dialog closes it: the menu that opened it hands the activation
    // back to this window once more as it closes.
    if (options_ && options_->isVisible() && optionsVisited_)
        options_->closeApplying();
}

void MainWindow::recoverWorkingCopy()
{
    const QDir folder(casesFolder());
    const QString copy = leftoverWorkingCopy(casesFolder());
    // Whatever the table in use: a case typed on the Belgian table was once deleted here
    // without a word, lost to a crash where every other case came back.
    if (!copy.isEmpty()) {
        const std::optional<CaseReadResult> typed = readCaseFile(copy, false);
        const QString question =
            recoverQuestion(typed ? typed->data.name : QString(), QFileInfo(copy).lastModified());
        if (context_.prompts.question(question, PromptIcon::None))
            cases_->recoverWorkingCopy(copy);
    }
    QFile::remove(folder.filePath(kWorkingCopyName));
    QFile::remove(folder.filePath(kEarlierWorkingCopyName));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!cases_) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The field being typed in finishes its own checks first.
    identity_->findChild<QLineEdit *>(QStringLiteral("TxtNom"))->setFocus();
    QApplication::processEvents();
    // A pause in the typing must not write the copy again behind a clean close.
    typingPause_->stop();
    QFile::remove(QDir(casesFolder()).filePath(kWorkingCopyName));
    settings::setFrenchVariant(context_.settings, rates_->variant().storedRateChoice());
    settings::setCountryIndex(context_.settings, rates_->kind().storedCountryIndex());
    clearResultDatabase(context_.folders.dataFile(kResultDatabaseFileName));
    const bool tableKept = rates_->offerToKeepEdits();
    const bool caseKept = cases_->offerToSave();
    if (!tableKept || !caseKept) {
        // What the user wanted kept could not be written: the window stays, with it, for
        // another try once there is room, and the working copy comes back for a crash.
        event->ignore();
        saveWorkingCopy();
        return;
    }
    // An update asked for is dropped at once, whatever it waits for: its downloads are
    // aborted, its tables left as they were.
    ratesUpdateWaiting_ = false;
    if (ratesUpdate_)
        ratesUpdate_->stop();
    if (ratesProgress_)
        ratesProgress_->hide();
    QApplication::processEvents();
    QDir().rmdir(context_.folders.tempFolder()); // only when empty
    if (!settings::endMessageOff(context_.settings)) {
        FeedbackDialog feedback(context_.settings, context_.prompts, makerContactPage(context_.settings),
                                context_.openUrl);
        feedback.exec();
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::writeIdentity()
{
    IdentityFileContent content;
    content.identity = identity_->identity();
    content.rateTableFile = rates_->chosenTableFile();
    content.countryIndex = rates_->kind().storedCountryIndex();
    writeIdentityFile(context_.folders.dataFile(kIdentityFileName), content);
}

void MainWindow::runCalculation(OutputMode mode)
{
    caseFields_->paymentsGrid()->commitEdit();
    rates_->grid()->commitEdit();
    CaseData c = caseFieldsInUse(currentCase());
    // The majoration date the case would be given when saved and opened again is shown, and
    // used, now: the statement on screen is then the one the saved case gives.
    if (fillDefaultMajorationDate(c))
        caseFields_->lineEdit(CaseField::MajorationDate)->setText(c.majorationDate);
    const FirmIdentity firm = identity_->identity();
    const SettingsStore &s = context_.settings;

    RunContext run(context_.prompts, context_.clock);
    const std::optional<RateTableReading> rates = rates_->ratesForRun();
    run.rates = rates ? &*rates : nullptr;
    run.ownTableName = rates_->chosenTableName();
    run.settings = storedRunSettings(s, hasMarkerFlag(firm));

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const RunOutcome outcome = runCaseCalculation(c, run);
    QGuiApplication::restoreOverrideCursor();
    rates_->afterRun(outcome);
    if (!outcome.completed) {
        caseFields_->focusField(outcome.focus);
        return;
    }
    ReportOutputContext output(context_.prompts, context_.settings);
    output.dataFolder = context_.folders.data;
    output.casesFolder = casesFolder();
    output.caseFile = QDir(casesFolder()).filePath(storedCaseFileName(cases_->currentFileName()));
    output.today = context_.clock.today();
    output.parent = this;
    output.openUrl = context_.openUrl;
    output.rateNotesSaid = &rateNotesSaid_;
    output.sayDone = [this](const QString &text) { doneNote_->say(text); };
    storeAndShowResult(outcome, c, firm, mode, output);
    // The working file may hold another table since the run (the semester schedule, the
    // Banque de France table after a run on it).
    rates_->grid()->reload();
}

} // namespace moratix

#include "casefields.h"

#include "dateproposals.h"
#include "fieldfocus.h"
#include "paymentsgrid.h"

#include "calc/currencyamountmask.h"
#include "common/clock.h"
#include "common/datevalidity.h"
#include "common/numbermasks.h"
#include "common/numberparse.h"
#include "common/prompts.h"
#include "widgets/inputaids.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace moratix {

const QColor CaseFields::kFocusColor(244, 244, 210);

namespace {

// Positions inside the frame, in pixels (15 twips each).
constexpr int kLabelX = 12;
constexpr int kFieldX = 232;
constexpr int kFirstRowY = 26;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 22;

int rowY(int row) { return kFirstRowY + row * kRowStep; }

} // namespace

CaseFields::CaseFields(Prompts &prompts, const Clock &clock, QWidget *parent)
    : QGroupBox(QStringLiteral("Dossier"), parent), prompts_(prompts), clock_(clock)
{
    setObjectName(QStringLiteral("FraDossier"));
    buildFields();
    normalColor_ = edits_[MontantInitial]->palette().color(QPalette::Base);
    connect(qApp, &QApplication::focusChanged, this, &CaseFields::colourFocusedField);
}

void CaseFields::buildFields()
{
    auto label = [this](const QString &text, int row, const QString &name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(kLabelX, rowY(row), kFieldX - kLabelX - 4, kRowHeight);
        return l;
    };
    auto edit = [this](Field f, const QString &name, int row, int width, const QString &tip) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(kFieldX, rowY(row), width, kRowHeight);
        e->setToolTip(tip);
        e->installEventFilter(this);
        new SelectionAfterEntryClick(e);
        edits_[f] = e;
        return e;
    };
    const QString required = QStringLiteral("Obligatoire");
    const QString optional = QStringLiteral("Facultatif");

    label(QStringLiteral("Nom du dossier :"), 0, QStringLiteral("lbl4"));
    dossier_ = new QComboBox(this);
    dossier_->setObjectName(QStringLiteral("CmbDossier"));
    dossier_->setEditable(true);
    dossier_->setInsertPolicy(QComboBox::NoInsert);
    dossier_->setGeometry(kFieldX, rowY(0), 268, kRowHeight);
    connect(dossier_, QOverload<int>::of(&QComboBox::activated), this, &CaseFields::caseChosen);
    const struct {
        const char *name;
        const char *text;
        int width;
        void (CaseFields::*signal)();
    } caseButtons[] = {{"CmdEnregistrer", "Enregistrer", 84, &CaseFields::saveRequested},
                       {"CmdNouveauDossier", "Nouveau Dossier", 110, &CaseFields::newCaseRequested},
                       {"CmdSupprimer", "Supprimer", 78, &CaseFields::deleteRequested}};
    int x = kFieldX + 268 + 6;
    for (const auto &b : caseButtons) {
        auto *button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setGeometry(x, rowY(0) - 2, b.width, kRowHeight + 4);
        connect(button, &QPushButton::clicked, this, b.signal);
        if (b.signal == &CaseFields::newCaseRequested)
            newCase_ = button;
        x += b.width + 3;
    }
    dossier_->setToolTip(QStringLiteral("Les exemples de calcul publiés par l'administration peuvent servir de modèles."));
    dossier_->installEventFilter(this);
    dossier_->lineEdit()->installEventFilter(this);
    edits_[Dossier] = dossier_->lineEdit();

    label(QStringLiteral("Montant initial :"), 1, QStringLiteral("LblMontantInitial"));
    edit(MontantInitial, QStringLiteral("TxtMontantInitial"), 1, 110, required)->setAlignment(Qt::AlignRight);
    lblDateJugement_ = label(QStringLiteral("Date du jugement :"), 2, QStringLiteral("LblDateJugement"));
    edit(DateJugement, QStringLiteral("TxtDateJugement"), 2, 90, optional);
    lblDateApplication_ = label(QStringLiteral("Date d'application du jugement :"), 3, QStringLiteral("LblDateApplication"));
    edit(DateApplication, QStringLiteral("TxtDateApplication"), 3, 90,
         QStringLiteral("Facultatif : Conditionne l'application du taux de majoration"));
    label(QStringLiteral("Date de début du calcul :"), 4, QStringLiteral("LblDateDébutCalcul"));
    edit(DateDebutCalcul, QStringLiteral("TxtDateDébutCalcul"), 4, 90, required);
    label(QStringLiteral("Date d'échéance :"), 5, QStringLiteral("LblDateEchéance"));
    edit(DateEcheance, QStringLiteral("TxtDateEchéance"), 5, 90, required);
    lblTauxMajoration_ = label(QStringLiteral("Taux de majoration :"), 6, QStringLiteral("LblTauxMajoration"));
    edit(TauxMajoration, QStringLiteral("TxtTauxMajoration"), 6, 60, QStringLiteral("En principe : 5%"))
        ->setAlignment(Qt::AlignRight);
    lblAide_ = new QLabel(QStringLiteral("<a href=\"aide\">Aide</a>"), this);
    lblAide_->setObjectName(QStringLiteral("LblAide"));
    lblAide_->setGeometry(kFieldX + 70, rowY(6), 40, kRowHeight);
    lblDateMajoration_ = label(QStringLiteral("Majoration à partir du :"), 7, QStringLiteral("LblDateMajoration"));
    edit(DateMajoration, QStringLiteral("TxtDateMajoration"), 7, 90,
         QStringLiteral("Facultatif : En principe, 2 mois après la date du jugement"));

    anatocisme_ = new QCheckBox(QStringLiteral("Anatocisme à partir du :"), this);
    anatocisme_->setObjectName(QStringLiteral("ChkAnatocisme"));
    anatocisme_->setToolTip(QStringLiteral("Capitaliser les intérêts"));
    anatocisme_->setGeometry(kLabelX, rowY(8), kFieldX - kLabelX - 4, kRowHeight);
    anatocisme_->installEventFilter(this);
    edit(DateCapitaliser, QStringLiteral("TxtDateCapitaliser"), 8, 90, optional)->setEnabled(false);

    affectation_ = new QCheckBox(QStringLiteral("Affecter les règlements en priorité aux intérêts"), this);
    affectation_->setObjectName(QStringLiteral("ChkAffectation"));
    affectation_->setToolTip(QStringLiteral("Affecter les versements en priorité aux intérêts"));
    affectation_->setGeometry(kLabelX, rowY(9), 345, kRowHeight);
    affectation_->installEventFilter(this);

    l211_ = new QCheckBox(QStringLiteral("Option : Article L211-18 du Code des assurances"), this);
    l211_->setObjectName(QStringLiteral("ChkL211"));
    l211_->setGeometry(kLabelX, rowY(10), 300, kRowHeight);
    l211_->installEventFilter(this);
    // The official text of the article, on the public legal database.
    lblAideL211_ = new QLabel(QStringLiteral("<a href=\"https://www.legifrance.gouv.fr/codes/section_lc/"
                                             "LEGITEXT000006073984/LEGISCTA000006157294/\">Aide</a>"),
                              this);
    lblAideL211_->setOpenExternalLinks(true);
    lblAideL211_->setObjectName(QStringLiteral("LblAideL211"));
    lblAideL211_->setGeometry(kLabelX + 305, rowY(10), 40, kRowHeight);

    connect(anatocisme_, &QCheckBox::clicked, this, &CaseFields::onCapitalisationClicked);
    connect(affectation_, &QCheckBox::clicked, this, [this] { emit caseEdited(); });
    connect(l211_, &QCheckBox::clicked, this, &CaseFields::showFieldsOfTable);

    const std::pair<QString, OutputMode> buttons[] = {
        {QStringLiteral("Afficher"), OutputMode::Display},
        {QStringLiteral("Imprimer"), OutputMode::Print},
        {QStringLiteral("Créer un document PDF"), OutputMode::Pdf},
        {QStringLiteral("Créer un document Excel"), OutputMode::Spreadsheet}};
    const char *names[] = {"CmdAfficher", "CmdImprimer", "CmdCréerPDF", "CmdCréerExcel"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(buttons[i].first, this);
        b->setObjectName(QString::fromUtf8(names[i]));
        b->setGeometry(kLabelX + (i % 2) * 172, rowY(11) + 10 + (i / 2) * 34, 166, 28);
        const OutputMode mode = buttons[i].second;
        connect(b, &QPushButton::clicked, this, [this, mode] { emit outputRequested(mode); });
        b->installEventFilter(this);
        if (i == 0)
            afficher_ = b;
    }

    auto *payments = new QGroupBox(QStringLiteral("Versements / Suppléments"), this);
    payments->setObjectName(QStringLiteral("FraVersements"));
    payments->setToolTip(QStringLiteral("Pour les augmentations entrer un montant positif."));
    // Below the case name, which takes the whole width of its row.
    payments->setGeometry(362, rowY(1) - 6, 428, 418 - rowY(1));
    grid_ = new PaymentsGrid(prompts_, payments);
    grid_->setObjectName(QStringLiteral("GrilleVersements"));
    grid_->setGeometry(8, 22, payments->width() - 16, payments->height() - 30);
    connect(grid_, &PaymentsGrid::focusStartDateRequested, this, [this] { edits_[DateDebutCalcul]->setFocus(); });
    connect(grid_, &PaymentsGrid::focusEndDateRequested, this, [this] { edits_[DateEcheance]->setFocus(); });
    connect(grid_, &PaymentsGrid::popupsHideRequested, this, &CaseFields::hidePopups);
    connect(grid_, &PaymentsGrid::focusAfficherRequested, this, [this] { afficher_->setFocus(); });
    connect(grid_, &PaymentsGrid::paymentsEdited, this, &CaseFields::caseEdited);
    grid_->setCaseDateSources([this] { return edits_[DateDebutCalcul]->text(); },
                              [this] { return edits_[DateEcheance]->text(); });
}

void CaseFields::setInputAids(InputAids *aids)
{
    aids_ = aids;
    grid_->setInputAids(aids);
}

void CaseFields::setSettings(const CaseFieldSettings &settings)
{
    settings_ = settings;
    grid_->setCurrency(settings.currency);
    grid_->setCalendarEnabled(settings.calendarEnabled);
    grid_->setKeypadEnabled(settings.keypadEnabled);
    // A hidden option cannot stay ticked behind the user's back.
    if (!settings.l211Shown)
        l211_->setChecked(false);
    showFieldsOfTable();
}

void CaseFields::setTitle(const QString &title)
{
    title_ = title;
    grid_->setTitle(title);
}

QWidget *CaseFields::widget(Field f) const
{
    switch (f) {
    case Dossier: return dossier_;
    case Anatocisme: return anatocisme_;
    case Affectation: return affectation_;
    case L211: return l211_;
    case Afficher: return afficher_;
    default: return edits_[f];
    }
}

QLineEdit *CaseFields::lineEdit(Field f) const { return edits_[f]; }

CaseData CaseFields::caseData() const
{
    CaseData c;
    c.name = dossier_->currentText();
    c.initialAmount = edits_[MontantInitial]->text();
    c.judgmentDate = edits_[DateJugement]->text();
    c.applicationDate = edits_[DateApplication]->text();
    c.startDate = edits_[DateDebutCalcul]->text();
    c.endDate = edits_[DateEcheance]->text();
    c.majorationRate = edits_[TauxMajoration]->text();
    c.majorationDate = edits_[DateMajoration]->text();
    c.capitalisationDate = edits_[DateCapitaliser]->text();
    c.anatocisme = anatocisme_->isChecked();
    c.affectation = affectation_->isChecked();
    c.l211 = l211_->isChecked();
    c.payments = grid_->payments();
    return c;
}

void CaseFields::showCase(const CaseData &c)
{
    dossier_->setEditText(c.name);
    edits_[MontantInitial]->setText(c.initialAmount);
    edits_[DateJugement]->setText(c.judgmentDate);
    edits_[DateApplication]->setText(c.applicationDate);
    edits_[DateDebutCalcul]->setText(c.startDate);
    edits_[DateEcheance]->setText(c.endDate);
    edits_[TauxMajoration]->setText(c.majorationRate);
    edits_[DateMajoration]->setText(c.majorationDate);
    edits_[DateCapitaliser]->setText(c.capitalisationDate);
    anatocisme_->setChecked(c.anatocisme);
    edits_[DateCapitaliser]->setEnabled(c.anatocisme);
    affectation_->setChecked(c.affectation);
    l211_->setChecked(c.l211);
    grid_->setPayments(c.payments);
    showFieldsOfTable();
    // A date or an amount picked now would go into this case, not the one it was opened for.
    hidePopups();
}

void CaseFields::focusField(CaseField field)
{
    switch (field) {
    case CaseField::InitialAmount: edits_[MontantInitial]->setFocus(); break;
    case CaseField::JudgmentDate: edits_[DateJugement]->setFocus(); break;
    case CaseField::StartDate: edits_[DateDebutCalcul]->setFocus(); break;
    case CaseField::EndDate: edits_[DateEcheance]->setFocus(); break;
    case CaseField::None: break;
    }
}

void CaseFields::hidePopups()
{
    grid_->hideLineMenu();
    if (aids_)
        aids_->hideAids();
}

QWidget *CaseFields::shownCalendar() const { return aids_ ? aids_->shownCalendar() : nullptr; }

CaseFields::Field CaseFields::fieldOf(QObject *o) const
{
    if (o == dossier_ || o == dossier_->lineEdit())
        return Dossier;
    if (o == anatocisme_)
        return Anatocisme;
    if (o == affectation_)
        return Affectation;
    if (o == l211_)
        return L211;
    if (o == afficher_)
        return Afficher;
    for (int f = MontantInitial; f < FieldCount; ++f)
        if (edits_[f] == o)
            return Field(f);
    return FieldCount;
}

bool CaseFields::eventFilter(QObject *watched, QEvent *event)
{
    const Field f = fieldOf(watched);
    if (f == FieldCount)
        return QGroupBox::eventFilter(watched, event);
    // The case name box keeps the focus itself and hands its focus events to its line edit
    // directly, past any watcher: they are seen on the box, and only there.
    const bool focusSeenElsewhere = watched == dossier_->lineEdit();
    switch (event->type()) {
    case QEvent::FocusIn:
        if (isRealFocusChange(static_cast<QFocusEvent *>(event)) && !focusSeenElsewhere)
            gotFocus(f);
        break;
    case QEvent::FocusOut:
        // A field that only lost the focus because another field took it back after a
        // refusal was not left by the user: checking it then would bounce the focus
        // between two refused fields for ever.
        if (isRealFocusChange(static_cast<QFocusEvent *>(event)) && !focusSeenElsewhere && !returningFocus_) {
            if (f == Dossier)
                emit caseNameLeft();
            else
                lostFocus(f);
        }
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((f == MontantInitial || f == TauxMajoration) && key->text() == QLatin1String(".")) {
            edits_[f]->insert(QStringLiteral(","));
            return true;
        }
        if (f == Dossier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            skipNextKeyUp_ = true;
            edits_[MontantInitial]->setFocus();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            break;
        if (f == MontantInitial && skipNextKeyUp_) {
            skipNextKeyUp_ = false;
            break;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            enterPressed(f);
        break;
    }
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}

void CaseFields::setBackground(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

// The focus colour is set and cleared as a field is entered and left, but focus moved while
// the window is not active (under a message box that has just closed, before the window is
// active again) raises no focus events: the field left kept the colour, and a field given
// the focus then did not get it. Once the window has the focus again, exactly the field that
// has it shows the colour. The calendar, given the focus back after a refused date, leaves
// the colour on the field it serves.
void CaseFields::colourFocusedField()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != window() || focused == shownCalendar())
        return;
    for (const Field f : {MontantInitial, TauxMajoration, DateJugement, DateApplication, DateDebutCalcul,
                          DateEcheance, DateMajoration, DateCapitaliser}) {
        const QColor wanted = edits_[f] == focused ? kFocusColor : normalColor_;
        if (edits_[f]->palette().color(QPalette::Base) != wanted)
            setBackground(edits_[f], wanted);
    }
}

void CaseFields::gotFocus(Field f)
{
    switch (f) {
    case MontantInitial: {
        setBackground(edits_[f], kFocusColor);
        selectAllOnEntry(edits_[f]);
        if (!aids_)
            break;
        if (!settings_.keypadEnabled) {
            aids_->hideAids();
            break;
        }
        // Beside the field and the payments frame together, level with the field: right of
        // the payments if the window has room there, else left of the field, over the labels.
        // Beside the field alone it covered the first payments.
        QLineEdit *amount = edits_[f];
        const QWidget *payments = grid_->parentWidget();
        const QPoint from = amount->mapTo(this, QPoint(0, -8));
        const int right = payments->mapTo(this, QPoint(payments->width(), 0)).x();
        const QPointer<CaseFields> fields(this);
        aids_->requestFigure(AidSpot(this, QRect(from.x(), from.y(), right - from.x(), amount->height())),
                             [fields](const QString &display) {
                                 if (fields)
                                     fields->takeKeypadAmount(display);
                             });
        break;
    }
    case TauxMajoration:
        hidePopups();
        setBackground(edits_[f], kFocusColor);
        selectAllOnEntry(edits_[f]);
        break;
    case DateJugement:
    case DateApplication:
    case DateDebutCalcul:
    case DateEcheance:
    case DateMajoration:
    case DateCapitaliser:
        dateGotFocus(f);
        break;
    default:
        hidePopups();
        break;
    }
}

void CaseFields::lostFocus(Field f)
{
    switch (f) {
    case MontantInitial: amountLostFocus(); break;
    case TauxMajoration: majorationRateLostFocus(); break;
    case DateJugement:
    case DateApplication:
    case DateDebutCalcul:
    case DateEcheance:
    case DateMajoration:
    case DateCapitaliser:
        dateLostFocus(f);
        break;
    case Anatocisme:
    case Affectation:
        save();
        break;
    default:
        break;
    }
}

void CaseFields::dateGotFocus(Field f)
{
    QLineEdit *e = edits_[f];
    hidePopups();
    if (f == DateMajoration && edits_[TauxMajoration]->text().isEmpty()) {
        // No majoration rate, no majoration date: the field is passed over.
        e->clear();
        anatocisme_->setFocus();
        return;
    }
    setBackground(e, kFocusColor);
    if (e->text().isEmpty()) {
        QString proposal;
        switch (f) {
        case DateDebutCalcul:
            proposal = proposeStartDate(edits_[DateApplication]->text(), edits_[DateJugement]->text());
            break;
        case DateEcheance:
            proposal = formatDate(clock_.today());
            break;
        case DateMajoration:
            proposal = proposeMajorationDate(edits_[DateApplication]->text(), edits_[DateJugement]->text(),
                                             edits_[DateDebutCalcul]->text());
            break;
        case DateCapitaliser:
            if (anatocisme_->isChecked())
                proposal = proposeCapitalisationDate(edits_[DateApplication]->text(), edits_[DateDebutCalcul]->text(),
                                                     settings_.anatocismeRule, settings_.capitaliserRule);
            break;
        default:
            break;
        }
        e->setText(proposal);
    }
    if (settings_.calendarEnabled && aids_) {
        const QPointer<CaseFields> fields(this);
        aids_->requestDate(e, parseDate(e->text()), [fields, f](Date d) {
            if (fields)
                fields->takeCalendarDate(f, d);
        });
    }
    selectAllOnEntry(e);
    if (f == DateDebutCalcul || f == DateEcheance)
        orderCheckGuard_ = false;
}

// Called while the field is being left: the field's own handling of that focus-out comes
// after, and drops the selection made here, so the text is selected again once it is over.
// Typing then replaces the refused text, wherever the window's activation coming back from
// the message box puts the focus back.
void CaseFields::returnFocusTo(QWidget *w)
{
    returningFocus_ = true;
    w->setFocus(Qt::OtherFocusReason);
    returningFocus_ = false;
    if (auto *field = qobject_cast<QLineEdit *>(w))
        QTimer::singleShot(0, field, [field] {
            field->selectAll();
            field->setFocus(Qt::OtherFocusReason);
        });
}

void CaseFields::sendBack(Field f)
{
    setBackground(edits_[f], kFocusColor);
    edits_[f]->selectAll();
    QWidget *calendar = shownCalendar();
    if (settings_.calendarEnabled && calendar)
        returnFocusTo(calendar);
    else
        returnFocusTo(edits_[f]);
}

void CaseFields::dateLostFocus(Field f)
{
    QLineEdit *e = edits_[f];
    setBackground(e, normalColor_);
    const QString text = e->text();
    if (!text.isEmpty()) {
        if (isValidDate(text)) {
            e->setText(formatDate(*parseDate(text)));
        } else {
            prompts_.message(kBadDateFormat, PromptIcon::Exclamation, title_);
            if (f == DateDebutCalcul)
                e->clear();
            e->selectAll();
            QWidget *calendar = shownCalendar();
            if (settings_.calendarEnabled && calendar && f != DateEcheance)
                returnFocusTo(calendar);
            else
                returnFocusTo(e);
            if (f == DateJugement || f == DateApplication)
                save();
            return;
        }
    }
    if (f == DateJugement || f == DateApplication) {
        if (!e->text().isEmpty())
            save();
        return;
    }
    if (orderCheckPasses(f))
        save();
}

bool CaseFields::orderCheckPasses(Field f)
{
    const CaseDateTexts dates{edits_[DateDebutCalcul]->text(), edits_[DateEcheance]->text(),
                              edits_[DateMajoration]->text(), edits_[DateCapitaliser]->text()};
    DateOrderCheck kind = DateOrderCheck::StartEnd;
    if (f == DateDebutCalcul || f == DateEcheance) {
        // One message per change of focus between the two fields, which both lose the focus
        // in turn while it comes back.
        if (orderCheckGuard_) {
            orderCheckGuard_ = false;
            return false;
        }
        orderCheckGuard_ = true;
    } else if (f == DateMajoration) {
        kind = DateOrderCheck::Majoration;
    } else {
        if (dates.capitalisation.isEmpty())
            return true;
        kind = DateOrderCheck::Capitalisation;
    }
    const DateOrderResult result = checkDateOrder(kind, dates);
    for (const QString &m : result.messages)
        prompts_.message(m, PromptIcon::Critical, title_);
    if (kind == DateOrderCheck::StartEnd && !result.messages.isEmpty())
        edits_[DateMajoration]->clear();
    if (!result.ok)
        sendBack(f);
    return result.ok;
}

void CaseFields::amountLostFocus()
{
    QLineEdit *e = edits_[MontantInitial];
    setBackground(e, normalColor_);
    const QString text = e->text();
    if (!text.isEmpty()) {
        if (isDecimalText(text)) {
            const NumberMask mask = amountMask(settings_.currency);
            e->setText(formatNumber(leadingDecimalFrench(text), mask));
        } else {
            e->selectAll();
            returnFocusTo(e);
        }
    }
    save();
}

void CaseFields::majorationRateLostFocus()
{
    QLineEdit *e = edits_[TauxMajoration];
    setBackground(e, normalColor_);
    const QString text = e->text();
    if (text.isEmpty()) {
        edits_[DateMajoration]->clear();
    } else if (isDecimalText(text)) {
        e->setText(formatRate(leadingDecimalFrench(text)));
    } else {
        e->selectAll();
        returnFocusTo(e);
    }
    save();
}

void CaseFields::enterPressed(Field f)
{
    static const std::pair<Field, Field> chain[] = {
        {MontantInitial, DateJugement},   {DateJugement, DateApplication},   {DateApplication, DateDebutCalcul},
        {DateDebutCalcul, DateEcheance},  {DateEcheance, TauxMajoration},    {TauxMajoration, DateMajoration},
        {DateMajoration, DateCapitaliser}, {DateCapitaliser, Anatocisme},    {Anatocisme, Affectation},
        {Affectation, Afficher}};
    for (const auto &[from, to] : chain) {
        if (from != f)
            continue;
        QWidget *target = widget(to);
        // A hidden or disabled field is not skipped over: the focus stays.
        if (target->isVisible() && target->isEnabled())
            target->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void CaseFields::onCapitalisationClicked()
{
    QLineEdit *capitalisation = edits_[DateCapitaliser];
    if (anatocisme_->isChecked()) {
        setBackground(capitalisation, normalColor_);
        capitalisation->setEnabled(true);
        capitalisation->setFocus();
    } else {
        capitalisation->clear();
        capitalisation->setEnabled(false);
    }
}

// Which fields show, what the judgment dates are called and where the date fields stand
// follow from three things only: the kind of table, the L211-18 option offered by the
// settings, and its box ticked. Every change of one of them (a table chosen, a case shown,
// the box clicked, the settings applied) lays the fields out again from all three, so that
// no order of these changes can leave a field of another table on screen.
void CaseFields::showFieldsOfTable()
{
    const bool legal = tableKind_ == TableKind::FrenchLegalRate;
    const bool judgment = legal || tableKind_ == TableKind::Belgium;
    // The article belongs to French law: Belgium does not offer it.
    const bool l211Offered = settings_.l211Shown && tableKind_ != TableKind::Belgium;
    const bool l211 = l211_->isChecked();
    const bool majoration = legal && !l211;
    // The L211-18 steps count from the decision or its notification, on any table that
    // offers the option: their dates show with it.
    const bool l211Dates = l211Offered && l211;
    auto show = [](std::initializer_list<QWidget *> widgets, bool visible) {
        for (QWidget *w : widgets)
            w->setVisible(visible);
    };
    show({lblDateJugement_, edits_[DateJugement]}, judgment || l211Dates);
    show({lblDateApplication_, edits_[DateApplication]}, legal || l211Dates);
    show({lblTauxMajoration_, edits_[TauxMajoration], lblDateMajoration_, edits_[DateMajoration], lblAide_}, majoration);
    show({l211_, lblAideL211_}, l211Offered);
    lblDateJugement_->setText(l211 ? QStringLiteral("Date de la décision de justice :")
                                   : QStringLiteral("Date du jugement :"));
    lblDateApplication_->setText(l211 ? QStringLiteral("Date de la notification :")
                                      : QStringLiteral("Date d'application du jugement :"));
    // With its two dates shown, the four date fields stand as under the legal rate.
    arrangeDateFields(l211Dates ? TableKind::FrenchLegalRate : tableKind_);
}

void CaseFields::adaptToTable(TableKind kind, bool newCase)
{
    tableKind_ = kind;
    hidePopups();
    const bool legal = kind == TableKind::FrenchLegalRate;
    // The fields a table does not use are hidden with their texts, not emptied: looking at
    // another table and coming back must not lose the case's majoration. The run leaves
    // them out (caseFieldsInUse).
    switch (kind) {
    case TableKind::FrenchLegalRate:
    case TableKind::FrenchMarketRate:
        edits_[DateCapitaliser]->show();
        // A rate the case already has, kept while another table was shown, stays.
        if (legal && newCase) {
            if (edits_[TauxMajoration]->text().isEmpty())
                edits_[TauxMajoration]->setText(formatRate(Decimal(5)));
            anatocisme_->setChecked(true);
            edits_[DateCapitaliser]->setEnabled(true);
        }
        if (!legal)
            l211_->setChecked(false);
        break;
    case TableKind::Belgium:
        // Not offered here, so not left ticked behind the user's back either.
        l211_->setChecked(false);
        anatocisme_->setChecked(true);
        edits_[DateCapitaliser]->setEnabled(true);
        break;
    case TableKind::UserTable:
        anatocisme_->setChecked(false);
        edits_[DateCapitaliser]->clear();
        edits_[DateCapitaliser]->setEnabled(false);
        break;
    }
    showFieldsOfTable();
}

// The date fields that remain spread evenly over the rows of the whole date column.
void CaseFields::arrangeDateFields(TableKind kind)
{
    const int top0 = rowY(2);
    const int bottom = rowY(8);
    const int h = kRowHeight;
    auto place = [this](Field f, QLabel *label, int y) {
        edits_[f]->move(edits_[f]->x(), y);
        if (label)
            label->move(label->x(), y);
    };
    QLabel *startLabel = findChild<QLabel *>(QStringLiteral("LblDateDébutCalcul"));
    QLabel *endLabel = findChild<QLabel *>(QStringLiteral("LblDateEchéance"));
    switch (kind) {
    case TableKind::FrenchLegalRate:
        place(DateJugement, lblDateJugement_, rowY(2));
        place(DateApplication, lblDateApplication_, rowY(3));
        place(DateDebutCalcul, startLabel, rowY(4));
        place(DateEcheance, endLabel, rowY(5));
        break;
    case TableKind::Belgium: {
        const int gap = (bottom - top0 - 3 * h) / 4;
        place(DateJugement, lblDateJugement_, top0 + gap);
        place(DateDebutCalcul, startLabel, top0 + h + 2 * gap);
        place(DateEcheance, endLabel, top0 + 2 * h + 3 * gap);
        break;
    }
    case TableKind::FrenchMarketRate:
    case TableKind::UserTable: {
        const int gap = (bottom - top0 - 2 * h) / 3;
        place(DateDebutCalcul, startLabel, top0 + gap);
        place(DateEcheance, endLabel, top0 + h + 2 * gap);
        break;
    }
    }
}

// The calendar has closed; the field takes the day, then the focus goes on as Enter would
// send it, through the field itself so that its own checks run on the way.
void CaseFields::takeCalendarDate(Field f, Date d)
{
    edits_[f]->setText(formatDate(d));
    edits_[f]->setFocus();
    QApplication::processEvents();
    enterPressed(f);
}

void CaseFields::takeKeypadAmount(const QString &display)
{
    edits_[MontantInitial]->setText(display);
    amountLostFocus();
    edits_[DateJugement]->setFocus();
}

} // namespace moratix

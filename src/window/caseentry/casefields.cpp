#include "casefields.h"

#include "casefieldrows.h"

#include "core/caseentry/dateproposals.h"
#include "fieldfocus.h"
#include "paymentsgrid.h"

#include "core/calc/currencyamountmask.h"
#include "core/calc/casefigurerules.h"
#include "core/common/clock.h"
#include "core/common/amountentryrule.h"
#include "core/common/dateentryrule.h"
#include "core/common/numbermasks.h"
#include "core/common/prompts.h"
#include "window/widgets/inputaids.h"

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

CaseFields::CaseFields(Prompts &prompts, const Clock &clock, QWidget *parent)
    : QGroupBox(QStringLiteral("Dossier"), parent), prompts_(prompts), clock_(clock)
{
    setObjectName(QStringLiteral("FraDossier"));
    buildFields();
    normalColor_ = lineEdit(CaseField::InitialAmount)->palette().color(QPalette::Base);
    connect(qApp, &QApplication::focusChanged, this, &CaseFields::colourFocusedField);
}

void CaseFields::buildFields()
{
    for (const CaseFieldRow &r : caseFieldRows()) {
        const int f = fieldIndex(r.field);
        if (r.labelName) {
            labels_[f] = new QLabel(QString::fromUtf8(r.labelText), this);
            labels_[f]->setObjectName(QString::fromUtf8(r.labelName));
            labels_[f]->setGeometry(kLabelX, rowY(r.row), kLabelWidth, kRowHeight);
        }
        QWidget *w = nullptr;
        if (r.box) {
            auto *box = new QCheckBox(QString::fromUtf8(r.labelText), this);
            box->setGeometry(kLabelX, rowY(r.row), r.width, kRowHeight);
            w = box;
        } else if (r.field == CaseField::Name) {
            dossier_ = new QComboBox(this);
            dossier_->setEditable(true);
            dossier_->setInsertPolicy(QComboBox::NoInsert);
            dossier_->setGeometry(kFieldX, rowY(r.row), r.width, kRowHeight);
            dossier_->lineEdit()->installEventFilter(this);
            edits_[f] = dossier_->lineEdit();
            w = dossier_;
        } else {
            edits_[f] = new QLineEdit(this);
            edits_[f]->setGeometry(kFieldX, rowY(r.row), r.width, kRowHeight);
            w = edits_[f];
        }
        w->setObjectName(QString::fromUtf8(r.objectName));
        if (r.tip)
            w->setToolTip(QString::fromUtf8(r.tip));
        w->installEventFilter(this);
        // Installed after the frame's own filter, so that it sees the events first.
        if (edits_[f]) {
            new SelectionAfterEntryClick(edits_[f], w);
            connect(edits_[f], &QLineEdit::textEdited, this, &CaseFields::caseTyped);
        }
        widgets_[f] = w;
        addBesideField(r.field);
    }
    anatocisme_ = static_cast<QCheckBox *>(widget(CaseField::Capitalisation));
    affectation_ = static_cast<QCheckBox *>(widget(CaseField::PaymentsToInterestFirst));
    l211_ = static_cast<QCheckBox *>(widget(CaseField::L211));
    lblDateJugement_ = labels_[fieldIndex(CaseField::JudgmentDate)];
    lblDateApplication_ = labels_[fieldIndex(CaseField::ApplicationDate)];
    lblTauxMajoration_ = labels_[fieldIndex(CaseField::MajorationRate)];
    lblDateMajoration_ = labels_[fieldIndex(CaseField::MajorationDate)];
    lineEdit(CaseField::InitialAmount)->setAlignment(Qt::AlignRight);
    lineEdit(CaseField::MajorationRate)->setAlignment(Qt::AlignRight);
    lineEdit(CaseField::CapitalisationDate)->setEnabled(false);
    connect(dossier_, QOverload<int>::of(&QComboBox::activated), this, &CaseFields::caseChosen);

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
    connect(grid_, &PaymentsGrid::focusStartDateRequested, this,
            [this] { lineEdit(CaseField::StartDate)->setFocus(); });
    connect(grid_, &PaymentsGrid::focusEndDateRequested, this, [this] { lineEdit(CaseField::EndDate)->setFocus(); });
    connect(grid_, &PaymentsGrid::popupsHideRequested, this, &CaseFields::hidePopups);
    connect(grid_, &PaymentsGrid::focusAfficherRequested, this, [this] { afficher_->setFocus(); });
    connect(grid_, &PaymentsGrid::paymentsEdited, this, &CaseFields::caseEdited);
    connect(grid_, &PaymentsGrid::editorTyped, this, &CaseFields::caseTyped);
    grid_->setCaseDateSources([this] { return lineEdit(CaseField::StartDate)->text(); },
                              [this] { return lineEdit(CaseField::EndDate)->text(); });
    // On the frame's title line, where the payments are: a bank's or a spreadsheet's file of
    // them goes after the lines already typed.
    auto *import = new QLabel(QStringLiteral("<a href=\"importer\">Importer des versements…</a>"), payments);
    import->setObjectName(QStringLiteral("LblImporterVersements"));
    import->setToolTip(QStringLiteral("Ajouter les versements d'un fichier CSV ou texte (date, montant, libellé)."));
    import->adjustSize();
    import->move(payments->width() - import->width() - 10, 0);
    connect(import, &QLabel::linkActivated, this, [this] {
        hidePopups();
        grid_->importFileAtEnd();
    });
}

// What stands beside a field, made right after it: the Tab key goes through the frame in the
// order its widgets are made.
void CaseFields::addBesideField(CaseField f)
{
    switch (f) {
    case CaseField::Name: {
        const struct {
            const char *name;
            const char *text;
            int width;
            void (CaseFields::*signal)();
        } caseButtons[] = {{"CmdEnregistrer", "Enregistrer", 84, &CaseFields::saveRequested},
                           {"CmdNouveauDossier", "Nouveau Dossier", 110, &CaseFields::newCaseRequested},
                           {"CmdSupprimer", "Supprimer", 78, &CaseFields::deleteRequested}};
        int x = dossier_->x() + dossier_->width() + 6;
        for (const auto &b : caseButtons) {
            auto *button = new QPushButton(QString::fromUtf8(b.text), this);
            button->setObjectName(QString::fromUtf8(b.name));
            button->setGeometry(x, rowY(0) - 2, b.width, kRowHeight + 4);
            connect(button, &QPushButton::clicked, this, b.signal);
            if (b.signal == &CaseFields::newCaseRequested)
                newCase_ = button;
            x += b.width + 3;
        }
        break;
    }
    case CaseField::MajorationRate:
        lblAide_ = new QLabel(QStringLiteral("<a href=\"aide\">Aide</a>"), this);
        lblAide_->setObjectName(QStringLiteral("LblAide"));
        lblAide_->setGeometry(kFieldX + 70, rowY(6), 40, kRowHeight);
        break;
    case CaseField::L211: {
        // The official text of the article, on the public legal database.
        lblAideL211_ = new QLabel(QStringLiteral("<a href=\"https://www.legifrance.gouv.fr/codes/section_lc/"
                                                 "LEGITEXT000006073984/LEGISCTA000006157294/\">Aide</a>"),
                                  this);
        lblAideL211_->setOpenExternalLinks(true);
        lblAideL211_->setObjectName(QStringLiteral("LblAideL211"));
        // On one line the box's text ran under its help link and the payments, whatever the
        // screen: on two, as wide and as high as they are, the link beside them.
        QWidget *box = widget(f);
        box->setGeometry(QRect(box->pos(), box->sizeHint()));
        lblAideL211_->setGeometry(box->geometry().right() + 6, box->y() + (box->height() - kRowHeight) / 2, 40,
                                  kRowHeight);
        break;
    }
    default:
        break;
    }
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

QWidget *CaseFields::widget(CaseField f) const { return widgets_[fieldIndex(f)]; }

QLineEdit *CaseFields::lineEdit(CaseField f) const { return edits_[fieldIndex(f)]; }

CaseData CaseFields::caseData() const
{
    CaseData c;
    for (const CaseFieldRow &r : caseFieldRows()) {
        if (r.box)
            c.*r.box = static_cast<QCheckBox *>(widget(r.field))->isChecked();
        else
            c.*r.text = lineEdit(r.field)->text();
    }
    c.payments = grid_->payments();
    return c;
}

void CaseFields::showCase(const CaseData &c)
{
    for (const CaseFieldRow &r : caseFieldRows()) {
        if (r.box)
            static_cast<QCheckBox *>(widget(r.field))->setChecked(c.*r.box);
        else
            lineEdit(r.field)->setText(c.*r.text);
    }
    lineEdit(CaseField::CapitalisationDate)->setEnabled(c.anatocisme);
    grid_->setPayments(c.payments);
    showFieldsOfTable();
    // A date or an amount picked now would go into this case, not the one it was opened for.
    hidePopups();
}

void CaseFields::focusField(CaseField field)
{
    // A run names a field only when the user can mend it there; the others have no line edit.
    if (field != CaseField::None && field != CaseField::Count && lineEdit(field))
        lineEdit(field)->setFocus();
}

void CaseFields::hidePopups()
{
    grid_->hideLineMenu();
    if (aids_)
        aids_->hideAids();
}

QWidget *CaseFields::shownCalendar() const { return aids_ ? aids_->shownCalendar() : nullptr; }

CaseField CaseFields::fieldOf(QObject *o) const
{
    for (const CaseFieldRow &r : caseFieldRows())
        if (widget(r.field) == o || lineEdit(r.field) == o)
            return r.field;
    return CaseField::None;
}

bool CaseFields::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == afficher_ && event->type() == QEvent::FocusIn
        && isRealFocusChange(static_cast<QFocusEvent *>(event)))
        hidePopups();
    const CaseField f = fieldOf(watched);
    if (f == CaseField::None)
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
            if (f == CaseField::Name)
                emit caseNameLeft();
            else
                lostFocus(f);
        }
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((f == CaseField::InitialAmount || f == CaseField::MajorationRate) && key->text() == QLatin1String(".")) {
            lineEdit(f)->insert(QStringLiteral(","));
            return true;
        }
        // Enter acts as it goes down, never on its release: a message box closed by that
        // key's press hands the release to the field it gave the focus back to, which took
        // it for a second Enter and refused again, for as long as the user pressed Enter.
        // Held down, the key still moves on once.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!key->isAutoRepeat())
                enterPressed(f);
            // The case name box's own line edit must not take the key as well.
            if (f == CaseField::Name)
                return true;
        }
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
    for (const CaseFieldRow &r : caseFieldRows()) {
        QLineEdit *e = lineEdit(r.field);
        // The case name box keeps the colours of its own.
        if (!e || r.field == CaseField::Name)
            continue;
        const QColor wanted = e == focused ? kFocusColor : normalColor_;
        if (e->palette().color(QPalette::Base) != wanted)
            setBackground(e, wanted);
    }
}

void CaseFields::gotFocus(CaseField f)
{
    if (isDateField(f)) {
        dateGotFocus(f);
        return;
    }
    switch (f) {
    case CaseField::InitialAmount: {
        setBackground(lineEdit(f), kFocusColor);
        selectAllOnEntry(lineEdit(f));
        if (!aids_)
            break;
        if (!settings_.keypadEnabled) {
            aids_->hideAids();
            break;
        }
        // Clear of the payments: beside the field alone it covered the first of them.
        const QPointer<CaseFields> fields(this);
        aids_->requestFigure(AidSpot(lineEdit(f), QRect(), grid_->parentWidget()),
                             [fields](const QString &display) {
                                 if (fields)
                                     fields->takeKeypadAmount(display);
                             });
        break;
    }
    case CaseField::MajorationRate:
        hidePopups();
        setBackground(lineEdit(f), kFocusColor);
        selectAllOnEntry(lineEdit(f));
        break;
    case CaseField::Name:
        // A name typed on entry replaces the one shown, as in the other fields, rather than
        // going into the middle of it.
        hidePopups();
        selectAllOnEntry(lineEdit(f));
        break;
    default:
        hidePopups();
        break;
    }
}

void CaseFields::lostFocus(CaseField f)
{
    if (isDateField(f)) {
        dateLostFocus(f);
        return;
    }
    switch (f) {
    case CaseField::InitialAmount: amountLostFocus(); break;
    case CaseField::MajorationRate: majorationRateLostFocus(); break;
    case CaseField::Capitalisation:
    case CaseField::PaymentsToInterestFirst:
        save();
        break;
    default:
        break;
    }
}

void CaseFields::dateGotFocus(CaseField f)
{
    QLineEdit *e = lineEdit(f);
    hidePopups();
    if (f == CaseField::MajorationDate && lineEdit(CaseField::MajorationRate)->text().isEmpty()) {
        // No majoration rate, no majoration date: the field is passed over.
        e->clear();
        anatocisme_->setFocus();
        return;
    }
    setBackground(e, kFocusColor);
    if (e->text().isEmpty()) {
        QString proposal;
        switch (f) {
        case CaseField::StartDate:
            proposal = proposeStartDate(lineEdit(CaseField::ApplicationDate)->text(),
                                        lineEdit(CaseField::JudgmentDate)->text());
            break;
        case CaseField::EndDate:
            proposal = formatDate(clock_.today());
            break;
        case CaseField::MajorationDate:
            proposal = proposeMajorationDate(lineEdit(CaseField::ApplicationDate)->text(),
                                             lineEdit(CaseField::JudgmentDate)->text(),
                                             lineEdit(CaseField::StartDate)->text());
            break;
        case CaseField::CapitalisationDate:
            if (anatocisme_->isChecked())
                proposal = proposeCapitalisationDate(lineEdit(CaseField::ApplicationDate)->text(),
                                                     lineEdit(CaseField::StartDate)->text(),
                                                     settings_.anatocismeRule, settings_.capitaliserRule);
            break;
        default:
            break;
        }
        e->setText(proposal);
    }
    if (settings_.calendarEnabled && aids_) {
        const QPointer<CaseFields> fields(this);
        // Clear of the payments, as the keypad: a click aimed at a payment landed on a day.
        aids_->requestDate(AidSpot(e, QRect(), grid_->parentWidget()), parseDate(e->text()), [fields, f](Date d) {
            if (fields)
                fields->takeCalendarDate(f, d);
        });
    }
    selectAllOnEntry(e);
    if (f == CaseField::StartDate || f == CaseField::EndDate)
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

void CaseFields::sendBack(CaseField f)
{
    setBackground(lineEdit(f), kFocusColor);
    lineEdit(f)->selectAll();
    QWidget *calendar = shownCalendar();
    if (settings_.calendarEnabled && calendar)
        returnFocusTo(calendar);
    else
        returnFocusTo(lineEdit(f));
}

void CaseFields::dateLostFocus(CaseField f)
{
    QLineEdit *e = lineEdit(f);
    setBackground(e, normalColor_);
    const DateEntry entry = DateEntryRule::caseField().check(e->text());
    if (entry.verdict == DateEntry::Verdict::Accepted) {
        e->setText(formatDate(entry.date));
    } else if (entry.verdict == DateEntry::Verdict::Refused) {
        prompts_.message(entry.refusal, PromptIcon::Exclamation);
        if (f == CaseField::StartDate)
            e->clear();
        e->selectAll();
        QWidget *calendar = shownCalendar();
        if (settings_.calendarEnabled && calendar && f != CaseField::EndDate)
            returnFocusTo(calendar);
        else
            returnFocusTo(e);
        if (f == CaseField::JudgmentDate || f == CaseField::ApplicationDate)
            save();
        return;
    }
    if (f == CaseField::JudgmentDate || f == CaseField::ApplicationDate) {
        if (!e->text().isEmpty())
            save();
        return;
    }
    if (orderCheckPasses(f))
        save();
}

bool CaseFields::orderCheckPasses(CaseField f)
{
    const CaseDateTexts dates{lineEdit(CaseField::StartDate)->text(), lineEdit(CaseField::EndDate)->text(),
                              lineEdit(CaseField::MajorationDate)->text(),
                              lineEdit(CaseField::CapitalisationDate)->text()};
    DateOrderCheck kind = DateOrderCheck::StartEnd;
    if (f == CaseField::StartDate || f == CaseField::EndDate) {
        // One message per change of focus between the two fields, which both lose the focus
        // in turn while it comes back.
        if (orderCheckGuard_) {
            orderCheckGuard_ = false;
            return false;
        }
        orderCheckGuard_ = true;
    } else if (f == CaseField::MajorationDate) {
        kind = DateOrderCheck::Majoration;
    } else {
        if (dates.capitalisation.isEmpty())
            return true;
        kind = DateOrderCheck::Capitalisation;
    }
    const DateOrderResult result = checkDateOrder(kind, dates);
    for (const QString &m : result.messages)
        prompts_.message(m, PromptIcon::Critical);
    if (kind == DateOrderCheck::StartEnd && !result.messages.isEmpty())
        lineEdit(CaseField::MajorationDate)->clear();
    if (!result.ok)
        sendBack(f);
    return result.ok;
}

void CaseFields::amountLostFocus()
{
    QLineEdit *e = lineEdit(CaseField::InitialAmount);
    setBackground(e, normalColor_);
    const AmountEntry entry = initialAmountRule(settings_.currency).check(e->text());
    if (entry.verdict == AmountEntry::Verdict::Accepted) {
        e->setText(formatNumber(entry.value, amountMask(settings_.currency)));
    } else if (entry.verdict == AmountEntry::Verdict::Refused) {
        prompts_.message(entry.refusal, PromptIcon::Exclamation);
        e->selectAll();
        returnFocusTo(e);
    }
    save();
}

void CaseFields::majorationRateLostFocus()
{
    QLineEdit *e = lineEdit(CaseField::MajorationRate);
    setBackground(e, normalColor_);
    const AmountEntry entry = majorationRateRule().check(e->text());
    switch (entry.verdict) {
    case AmountEntry::Verdict::Empty: lineEdit(CaseField::MajorationDate)->clear(); break;
    case AmountEntry::Verdict::Accepted: e->setText(formatRate(entry.value)); break;
    case AmountEntry::Verdict::Refused:
        prompts_.message(entry.refusal, PromptIcon::Exclamation);
        e->selectAll();
        returnFocusTo(e);
        break;
    }
    save();
}

void CaseFields::enterPressed(CaseField f)
{
    const CaseFieldRow *row = rowOf(f);
    if (!row || row->enterTo == kEnterStays)
        return;
    QWidget *target = row->enterTo == kEnterShows ? afficher_ : widget(row->enterTo);
    // A hidden or disabled field is not skipped over: the focus stays.
    if (target->isVisible() && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

void CaseFields::onCapitalisationClicked()
{
    QLineEdit *capitalisation = lineEdit(CaseField::CapitalisationDate);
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
    const bool legal = fieldSet_ == CaseFieldSet::LegalRate;
    const bool judgment = legal || fieldSet_ == CaseFieldSet::JudgmentDate;
    // The article belongs to French law: Belgium does not offer it.
    const bool l211Offered = settings_.l211Shown && fieldSet_ != CaseFieldSet::JudgmentDate;
    const bool l211 = l211_->isChecked();
    const bool majoration = legal && !l211;
    // The L211-18 steps count from the decision or its notification, on any table that
    // offers the option: their dates show with it.
    const bool l211Dates = l211Offered && l211;
    auto show = [](std::initializer_list<QWidget *> widgets, bool visible) {
        for (QWidget *w : widgets)
            w->setVisible(visible);
    };
    show({lblDateJugement_, lineEdit(CaseField::JudgmentDate)}, judgment || l211Dates);
    show({lblDateApplication_, lineEdit(CaseField::ApplicationDate)}, legal || l211Dates);
    show({lblTauxMajoration_, lineEdit(CaseField::MajorationRate), lblDateMajoration_,
          lineEdit(CaseField::MajorationDate), lblAide_},
         majoration);
    show({l211_, lblAideL211_}, l211Offered);
    lblDateJugement_->setText(l211 ? QStringLiteral("Date de la décision de justice :")
                                   : QStringLiteral("Date du jugement :"));
    lblDateApplication_->setText(l211 ? QStringLiteral("Date de la notification :")
                                      : QStringLiteral("Date d'application du jugement :"));
    // With its two dates shown, the four date fields stand as under the legal rate.
    arrangeDateFields(l211Dates ? CaseFieldSet::LegalRate : fieldSet_);
}

void CaseFields::adaptToTable(const RateTableKind &kind, bool newCase)
{
    fieldSet_ = kind.facts().fields;
    hidePopups();
    const bool legal = fieldSet_ == CaseFieldSet::LegalRate;
    // The fields a table does not use are hidden with their texts, not emptied: looking at
    // another table and coming back must not lose the case's majoration. The run leaves
    // them out (caseFieldsInUse).
    switch (fieldSet_) {
    case CaseFieldSet::LegalRate:
    case CaseFieldSet::MarketRate:
        lineEdit(CaseField::CapitalisationDate)->show();
        // A rate the case already has, kept while another table was shown, stays.
        if (legal && newCase) {
            if (lineEdit(CaseField::MajorationRate)->text().isEmpty())
                lineEdit(CaseField::MajorationRate)->setText(kind.defaultMajoration());
            anatocisme_->setChecked(true);
            lineEdit(CaseField::CapitalisationDate)->setEnabled(true);
        }
        if (!legal)
            l211_->setChecked(false);
        break;
    case CaseFieldSet::JudgmentDate:
        // Not offered here, so not left ticked behind the user's back either.
        l211_->setChecked(false);
        anatocisme_->setChecked(true);
        lineEdit(CaseField::CapitalisationDate)->setEnabled(true);
        break;
    case CaseFieldSet::StartAndEnd:
        anatocisme_->setChecked(false);
        lineEdit(CaseField::CapitalisationDate)->clear();
        lineEdit(CaseField::CapitalisationDate)->setEnabled(false);
        break;
    }
    showFieldsOfTable();
}

// The date fields that remain spread evenly over the rows of the whole date column.
void CaseFields::arrangeDateFields(CaseFieldSet fields)
{
    const int top0 = rowY(2);
    const int bottom = rowY(8);
    const int h = kRowHeight;
    auto place = [this](CaseField f, QLabel *label, int y) {
        lineEdit(f)->move(lineEdit(f)->x(), y);
        if (label)
            label->move(label->x(), y);
    };
    QLabel *startLabel = findChild<QLabel *>(QStringLiteral("LblDateDébutCalcul"));
    QLabel *endLabel = findChild<QLabel *>(QStringLiteral("LblDateEchéance"));
    switch (fields) {
    case CaseFieldSet::LegalRate:
        place(CaseField::JudgmentDate, lblDateJugement_, rowY(2));
        place(CaseField::ApplicationDate, lblDateApplication_, rowY(3));
        place(CaseField::StartDate, startLabel, rowY(4));
        place(CaseField::EndDate, endLabel, rowY(5));
        break;
    case CaseFieldSet::JudgmentDate: {
        const int gap = (bottom - top0 - 3 * h) / 4;
        place(CaseField::JudgmentDate, lblDateJugement_, top0 + gap);
        place(CaseField::StartDate, startLabel, top0 + h + 2 * gap);
        place(CaseField::EndDate, endLabel, top0 + 2 * h + 3 * gap);
        break;
    }
    case CaseFieldSet::MarketRate:
    case CaseFieldSet::StartAndEnd: {
        const int gap = (bottom - top0 - 2 * h) / 3;
        place(CaseField::StartDate, startLabel, top0 + gap);
        place(CaseField::EndDate, endLabel, top0 + h + 2 * gap);
        break;
    }
    }
}

// The calendar has closed; the field takes the day, then the focus goes on as Enter would
// send it, through the field itself so that its own checks run on the way.
void CaseFields::takeCalendarDate(CaseField f, Date d)
{
    lineEdit(f)->setText(formatDate(d));
    lineEdit(f)->setFocus();
    QApplication::processEvents();
    enterPressed(f);
}

void CaseFields::takeKeypadAmount(const QString &display)
{
    lineEdit(CaseField::InitialAmount)->setText(display);
    amountLostFocus();
    lineEdit(CaseField::JudgmentDate)->setFocus();
}

} // namespace moratix

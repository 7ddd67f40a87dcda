#pragma once

#include "core/calc/casefield.h"
#include "core/calc/casedata.h"
#include "core/calc/ratetablekind.h"
#include "window/output/outputmode.h"

#include <QColor>
#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace moratix {

class Clock;
class InputAids;
class PaymentsGrid;
class Prompts;

// The settings the case fields follow, read at start-up and after the options dialog.
struct CaseFieldSettings {
    bool calendarEnabled = false;
    bool keypadEnabled = false;
    int currency = 0;
    int anatocismeRule = 0;
    int capitaliserRule = 0;
    bool l211Shown = false;
};

// The "Dossier" frame: the case fields with their checks, proposals and Enter chain, the
// payments frame with its grid, and the output buttons. The month calendar and the keypad
// belong to the window, and serve whichever field or cell asked for them last.
class CaseFields : public QGroupBox {
    Q_OBJECT
public:
    CaseFields(Prompts &prompts, const Clock &clock, QWidget *parent = nullptr);

    // Shows the fields that apply to the kind of table (its CaseFieldSet) and places the
    // date fields; with `newCase` the legal rate also proposes the table's default
    // majoration. The calendar and the keypad close: what they served belongs to the table
    // before.
    void adaptToTable(const RateTableKind &kind, bool newCase);

    // The window's calendar and keypad, for the fields and the payments grid.
    void setInputAids(InputAids *aids);
    void setSettings(const CaseFieldSettings &settings);
    const CaseFieldSettings &settings() const { return settings_; }

    // The case as the fields hold it; the rate table choice and the rate changes belong to
    // the rate frames and are left at their defaults.
    CaseData caseData() const;
    // Fills the fields with a case, in the layout of the table last adapted to (which the
    // case's own texts and boxes do not change), and closes the calendar and the keypad.
    void showCase(const CaseData &caseData);

    QWidget *widget(CaseField field) const;
    QLineEdit *lineEdit(CaseField field) const;
    PaymentsGrid *paymentsGrid() const { return grid_; }
    QComboBox *caseNameBox() const { return dossier_; }
    QPushButton *newCaseButton() const { return newCase_; }
    // "Afficher", where the Enter chain of the fields ends.
    QPushButton *showButton() const { return afficher_; }
    void focusField(CaseField field);

    // Hides the grid's line menu, the calendar and the keypad.
    void hidePopups();

    static const QColor kFocusColor;

signals:
    // After every edited field: the working copy must follow.
    void caseEdited();
    // A key typed in a field or a payment cell, not yet left: the working copy follows once
    // the typing pauses.
    void caseTyped();
    void outputRequested(moratix::OutputMode mode);
    // The case buttons and the case name box.
    void saveRequested();
    void newCaseRequested();
    void deleteRequested();
    void caseChosen(int index);
    void caseNameLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFields();
    void addBesideField(CaseField f);
    void gotFocus(CaseField f);
    void lostFocus(CaseField f);
    void dateGotFocus(CaseField f);
    void dateLostFocus(CaseField f);
    void amountLostFocus();
    void majorationRateLostFocus();
    bool orderCheckPasses(CaseField f);
    void sendBack(CaseField f);
    void returnFocusTo(QWidget *w);
    void enterPressed(CaseField f);
    void onCapitalisationClicked();
    void showFieldsOfTable();
    void takeCalendarDate(CaseField f, Date d);
    void takeKeypadAmount(const QString &display);
    QWidget *shownCalendar() const;
    void arrangeDateFields(CaseFieldSet fields);
    void setBackground(QWidget *w, const QColor &color);
    void colourFocusedField();
    CaseField fieldOf(QObject *o) const;
    void save() { emit caseEdited(); }

    Prompts &prompts_;
    const Clock &clock_;
    CaseFieldSettings settings_;
    CaseFieldSet fieldSet_ = CaseFieldSet::LegalRate;

    QComboBox *dossier_ = nullptr;
    QWidget *widgets_[fieldIndex(CaseField::Count)] = {};
    QLineEdit *edits_[fieldIndex(CaseField::Count)] = {}; // the case name box's own among them
    QLabel *labels_[fieldIndex(CaseField::Count)] = {};
    QCheckBox *anatocisme_ = nullptr;
    QCheckBox *affectation_ = nullptr;
    QCheckBox *l211_ = nullptr;
    QLabel *lblDateJugement_ = nullptr;
    QLabel *lblDateApplication_ = nullptr;
    QLabel *lblTauxMajoration_ = nullptr;
    QLabel *lblDateMajoration_ = nullptr;
    QLabel *lblAide_ = nullptr;
    QLabel *lblAideL211_ = nullptr;
    QPushButton *afficher_ = nullptr;
    QPushButton *newCase_ = nullptr;
    PaymentsGrid *grid_ = nullptr;
    InputAids *aids_ = nullptr;

    QColor normalColor_;
    bool orderCheckGuard_ = false;
    bool returningFocus_ = false;
};

} // namespace moratix

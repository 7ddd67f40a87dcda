#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace moratix {

class Prompts;
class SettingsStore;

// The options window: input aids, letterhead, update offers, automatic rate update,
// currency, capitalisation rules, the L211 option, the two printers and the cases folder.
// It is non-modal (the host calls show()) and stores its values whichever way it closes.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `casesFolder` is the cases folder in use; `dataFolder` gives the fallback
    // "Dossiers" folder when the chosen one cannot be used.
    OptionsDialog(SettingsStore &settings, Prompts &prompts, QString dataFolder, QString casesFolder,
                  QWidget *parent = nullptr);

    // Writes every setting of the window; the cases folder last, and only when it can be
    // listed. False when the chosen folder cannot be used: the message has been shown, the
    // folder text is selected and has the focus, and the folder in use is the fallback.
    bool applyAndStore();
    // Closes as the main window does when it becomes active again: stores, and closes
    // even when the folder cannot be used.
    void closeApplying();

    // The cases folder in use after the last apply.
    QString casesFolder() const { return casesFolder_; }

signals:
    void l211Shown(bool shown);
    void capitalisationRulesChanged(int anatocisme, int capitaliser);
    // After every apply: the host re-reads the settings it keeps.
    void applied();
    void closedOnce();

public slots:
    // Escape closes like the close box, so it stores too.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void load();
    void validate();
    void browse();
    void emitCapitalisation();
    int anatocismeValue() const;
    int capitaliserValue() const;

    SettingsStore &settings_;
    Prompts &prompts_;
    QString dataFolder_;
    QString casesFolder_;
    // Kept when a rule's text selects neither of its buttons.
    QString anatocismeRead_;
    QString capitaliserRead_;
    // Set by "Valider" after a successful apply, so that the close does not store twice.
    bool appliedBeforeClose_ = false;

    QCheckBox *calendar_ = nullptr;
    QCheckBox *keypad_ = nullptr;
    QCheckBox *letterhead_ = nullptr;
    QCheckBox *noUpdates_ = nullptr;
    QCheckBox *rateUpdate_ = nullptr;
    QComboBox *currency_ = nullptr;
    QCheckBox *l211_ = nullptr;
    QRadioButton *fromStart_ = nullptr;
    QRadioButton *fromJudgment_ = nullptr;
    QRadioButton *yearEnd_ = nullptr;
    QRadioButton *anniversary_ = nullptr;
    QComboBox *pdfPrinter_ = nullptr;
    QComboBox *paperPrinter_ = nullptr;
    QLineEdit *folder_ = nullptr;
};

} // namespace moratix

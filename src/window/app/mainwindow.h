#pragma once

#include "urlopener.h"
#include "core/common/applicationtitle.h"
#include "core/common/datafolders.h"
#include "core/rates/ratedownload.h"
#include "window/output/outputmode.h"
#include "window/output/ratenotessaid.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QTimer;

namespace moratix {

class BackgroundDownloads;
class CaseFields;
class CasesController;
class OptionsDialog;
class Clock;
class FloatingInputAids;
class IdentityFrame;
class Prompts;
class RateFrame;
class RatesUpdateProgress;
class SettingsStore;
class TransientNote;
struct CaseData;
struct RatesRefreshOutcome;

// What the main window works with, chosen by main() (or by a test).
struct MainWindowContext {
    Prompts &prompts;
    SettingsStore &settings;
    const Clock &clock;
    DataFolders folders;
    QString rateFrameMarks; // one "*" per piece the start-up could not fetch
    UrlOpener openUrl = desktopUrlOpener(); // the help files, the links and the workbook
    // How the rates updated on demand are fetched (the release key, https only); the
    // addresses come from the settings. A test gives its own key and its local server's
    // plain HTTP.
    SiteAccess downloads{};
};

// "Calcul des Moratix": the firm's identity, the case with its payments, the rate table,
// the rate changes for one calculation, the four output buttons and, in the menu bar,
// "Copier le décompte".
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowContext context, QWidget *parent = nullptr);

    CaseFields *caseFields() const { return caseFields_; }
    IdentityFrame *identityFrame() const { return identity_; }
    RateFrame *rateFrame() const { return rates_; }
    CasesController *cases() const { return cases_; }
    QString casesFolder() const;

    // The case as the window holds it, the rate table choice included.
    CaseData currentCase() const;
    // A case read from its file shown in every field, the grid and the rate table choice.
    void showCase(const CaseData &caseData);
    // The fields of a new case.
    void resetCaseFields();
    void readIdentity();
    void runCalculation(OutputMode mode);
    // One "*" on the rate frame per piece the start-up or the last update could not fetch.
    void setRateFrameMarks(const QString &marks);
    // "Mettre à jour les taux": every table refreshed from its source in the background, the
    // window free meanwhile, then one message telling what became of each table. Nothing
    // while an update runs.
    void updateRates();
    bool ratesUpdating() const;
    // While the start-up refreshes the tables, an update asked for waits for its end rather
    // than fetch the same tables into the same folders beside it.
    void setStartUpRefreshRunning(bool running);
    // Whether the start-up could keep a result database at all; when not, the user has been
    // told and the program ends.
    bool startUpFailed() const { return !dataFolderWritable_ || !resultDatabaseReady_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void buildMenu();
    void startUp();
    void saveWorkingCopy();
    void writeIdentity();
    void adaptToTable();
    void recoverWorkingCopy();
    void checkRateChange(QLineEdit *field, const QString &name);
    void openOptions();
    void readFieldSettings();
    void openLink(const QUrl &url);
    void startRatesUpdate();
    void showRatesUpdated(const RatesRefreshOutcome &outcome);

    MainWindowContext context_;
    QString rateFrameTitle_;
    CasesController *cases_ = nullptr;
    IdentityFrame *identity_ = nullptr;
    CaseFields *caseFields_ = nullptr;
    RateFrame *rates_ = nullptr;
    QLineEdit *ratePlus_ = nullptr;
    QLineEdit *rateTimes_ = nullptr;
    bool checkingRateChange_ = false;
    QWidget *majorationHelp_ = nullptr;
    QLabel *guide_ = nullptr;
    QPointer<OptionsDialog> options_;
    RateNotesSaid rateNotesSaid_;
    bool optionsVisited_ = false; // the dialog has been the active window since it opened
    bool resultDatabaseReady_ = true;
    bool dataFolderWritable_ = true;
    // The one calendar and the one keypad, for the case fields and both grids.
    FloatingInputAids *aids_ = nullptr;
    // Restarted by every key typed in the case; when it runs out, the working copy is written.
    QTimer *typingPause_ = nullptr;
    QAction *ratesUpdateEntry_ = nullptr;
    TransientNote *doneNote_ = nullptr; // what an output just did, in the menu bar
    QPointer<BackgroundDownloads> ratesUpdate_;
    RatesUpdateProgress *ratesProgress_ = nullptr;
    bool startUpRefreshRunning_ = false;
    bool ratesUpdateWaiting_ = false; // asked for during the start-up's refresh
};

} // namespace moratix

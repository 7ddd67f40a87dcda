#pragma once

#include "core/casefiles/casefolder.h"

#include <QObject>
#include <QString>
#include <vector>

namespace moratix {

class MainWindow;
class Prompts;
class SettingsStore;

// The cases folder behind the case name box: the list of cases, the case being edited,
// saving, choosing, typing a new name, a new case and deleting, each offering first to
// save a case that differs from its file. A case that could not be saved stays in the
// window, bound to its file.
class CasesController : public QObject {
    Q_OBJECT
public:
    CasesController(MainWindow &window, Prompts &prompts, SettingsStore &settings, QString dataFolder);

    // Lists the cases folder again, keeping the text of the case name box. When the folder of
    // the settings cannot be used, the user is told once which folder serves instead, and
    // that folder serves until the program is closed, even if the other comes back.
    void refreshCaseList();
    QString casesFolder() const { return casesFolder_; }
    QString currentFileName() const { return currentFileName_; }
    const std::vector<CaseEntry> &cases() const { return cases_; }

    void save();
    void choose(int index);
    void typedName();
    void newCase();
    void deleteCase();
    // At shut-down: offers to save a case that differs from its file. False when it was to
    // be saved and could not be: the user has been told.
    bool offerToSave();

    // Loads a case file into the window as the current case.
    void load(const QString &fileName);
    // The working copy `path` left by a run that did not end normally, taken back: its case
    // is chosen in the list when it is there, then the copy's fields win over the saved ones.
    void recoverWorkingCopy(const QString &path);

private:
    bool modified() const;
    // False, after telling the user, when the case file could not be written.
    bool saveCurrent();
    void fillList();

    MainWindow &window_;
    Prompts &prompts_;
    SettingsStore &settings_;
    QString dataFolder_;
    QString casesFolder_;
    QString unreachableTold_;
    std::vector<CaseEntry> cases_;
    QString currentFileName_;
    QString shownCaseName_;
    int currentIndex_ = -1;
};

inline const QString kSaveCaseQuestion = QStringLiteral("Voulez-vous enregistrer le dossier en cours ?");
inline const QString kCaseNameRequired = QStringLiteral("Veuillez entrer un nom de dossier.");
inline const QString kCaseSaved = QStringLiteral("Enregistrement effectué");
inline const QString kDeleteCaseQuestion = QStringLiteral("Voulez-vous supprimer le dossier en cours ?");

} // namespace moratix

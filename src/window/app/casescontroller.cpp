/*
 * Ties the case name box and buttons of the window's case fields to the cases folder. It keeps the
 * listed cases, the file the case in the window is bound to (currentFileName_, empty for a case
 * with no file yet), the name it was shown under and its list index. Choosing a case and starting
 * a new one first commit the payments grid, and ask whether to save when the bound case differs
 * from its file. A save that fails leaves the window as it was. Saving writes the file, lists the
 * folder again and loads the case back through choose.
 */
#include "casescontroller.h"

#include "mainwindow.h"

#include "window/caseentry/casefields.h"
#include "window/caseentry/paymentsgrid.h"
#include "core/casefiles/casefilereader.h"
#include "core/casefiles/casefilewriter.h"
#include "core/common/prompts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace moratix {

// Owned by the window it serves: a new window (a test, another start-up) does not pile up
// controllers still connected to nothing.
CasesController::CasesController(MainWindow &window, Prompts &prompts, SettingsStore &settings, QString dataFolder)
    : QObject(&window), window_(window), prompts_(prompts), settings_(settings), dataFolder_(std::move(dataFolder))
{
    CaseFields *fields = window_.caseFields();
    connect(fields, &CaseFields::saveRequested, this, &CasesController::save);
    connect(fields, &CaseFields::newCaseRequested, this, &CasesController::newCase);
    connect(fields, &CaseFields::deleteRequested, this, &CasesController::deleteCase);
    connect(fields, &CaseFields::caseChosen, this, &CasesController::choose);
    connect(fields, &CaseFields::caseNameLeft, this, &CasesController::typedName);
    // Filled at construction, so the box offers the folder's cases from the start.
    refreshCaseList();
}

void CasesController::fillList()
{
    QComboBox *box = window_.caseFields()->caseNameBox();
    const QString text = box->currentText();
    // The box's signals are held while it is emptied and refilled, so the index changes it goes
    // through are not reported.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const CaseEntry &c : cases_)
        box->addItem(c.caseName.trimmed());
    // No entry is selected, but the text typed before the refresh is put back. A name typed and
    // not yet saved survives a refresh.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void CasesController::refreshCaseList()
{
    const CasesFolderChoice choice = usableCasesFolder(settings_, dataFolder_);
    if (!choice.unreachable.isEmpty()) {
        casesFolder_ = choice.folder;
        // The fallback folder is announced once for each folder that could not be reached, not on
        // every refresh.
        if (choice.unreachable != unreachableTold_) {
            unreachableTold_ = choice.unreachable;
            prompts_.message(unreachableCasesFolderMessage(choice), PromptIcon::Exclamation);
        }
    } else if (choice.folder != unreachableTold_) {
        // When the settings' folder is back, choice.folder equals the folder already told as
        // unreachable, and casesFolder_ keeps the fallback.
        casesFolder_ = choice.folder;
    }
    cases_ = listCases(casesFolder_);
    fillList();
}

bool CasesController::modified() const
{
    // Callers bind a case first: each one checks that currentFileName_ is not empty before asking.
    return isCaseModified(casesFolder_, currentFileName_, window_.currentCase());
}

bool CasesController::saveCurrent()
{
    // The file is written with its payments in date order.
    window_.caseFields()->paymentsGrid()->sortPaymentsByDate();
    if (saveCaseFile(casesFolder_, currentFileName_, window_.currentCase()))
        return true;
    prompts_.message(QStringLiteral("Le dossier n'a pas pu être enregistré dans %1.")
                         .arg(QDir::toNativeSeparators(casesFolder_)),
                     PromptIcon::Critical);
    return false;
}

void CasesController::save()
{
    CaseFields *fields = window_.caseFields();
    const QString name = fields->caseNameBox()->currentText();
    if (name.isEmpty()) {
        prompts_.message(kCaseNameRequired, PromptIcon::Exclamation);
        fields->caseNameBox()->setFocus();
        return;
    }
    // The cell being edited is put into the case before it is written.
    fields->paymentsGrid()->commitEdit();
    // A case with no file gets a free file name made from the typed name.
    if (currentFileName_.isEmpty())
        currentFileName_ = freeCaseFileName(casesFolder_, name);
    // Taken before currentFileName_ is cleared below, so the case can be found again in the new
    // list.
    const QString saved = storedCaseFileName(currentFileName_);
    // Reloading after a failed save would bring back the file as it was, over what was typed.
    if (!saveCurrent())
        return;
    refreshCaseList();
    // With no bound file and no index, choose neither asks to save nor takes the entry for the
    // case already shown.
    currentFileName_.clear();
    currentIndex_ = -1;
    // The case is loaded back from the file just written, like a choice in the list.
    for (std::size_t i = 0; i < cases_.size(); ++i) {
        if (cases_[i].fileName == saved) {
            fields->caseNameBox()->setCurrentIndex(static_cast<int>(i));
            choose(static_cast<int>(i));
            break;
        }
    }
    // Said once the write has succeeded, whether or not the case was found again in the list.
    prompts_.message(kCaseSaved, PromptIcon::Information);
}

void CasesController::choose(int index)
{
    CaseFields *fields = window_.caseFields();
    QComboBox *box = fields->caseNameBox();
    // Only a case bound to a file is committed and compared with its file.
    if (!currentFileName_.isEmpty()) {
        fields->paymentsGrid()->commitEdit();
        if (index == currentIndex_)
            return; // the case already in the window is not reloaded
        // The check compares the case as it was named, not under the name just chosen.
        {
            const QSignalBlocker quiet(box);
            box->setEditText(shownCaseName_);
        }
        // The question comes only for a named case that differs from its file. Answering no, or a
        // successful save, goes on to the new choice.
        if (!shownCaseName_.isEmpty() && modified()
            && prompts_.question(kSaveCaseQuestion, PromptIcon::Question)
            && !saveCurrent()) {
            // The case the user wanted kept and that could not be written stays in the window.
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(currentIndex_);
            box->setEditText(shownCaseName_);
            return;
        }
        // The previous case is released even when the index below turns out to be out of range.
        currentFileName_.clear();
    }
    // An index of -1, or one past the list, ends here with the window's fields untouched.
    if (index < 0 || index >= static_cast<int>(cases_.size()))
        return;
    {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(index);
    }
    currentIndex_ = index;
    // load sets currentFileName_ and shownCaseName_ again, but only when the read succeeds.
    load(cases_[static_cast<std::size_t>(index)].fileName);
    fields->newCaseButton()->show();
    fields->lineEdit(CaseField::InitialAmount)->setFocus();
}

void CasesController::load(const QString &fileName)
{
    const std::optional<CaseReadResult> read = readCaseFile(QDir(casesFolder_).filePath(fileName), true);
    // On a failed read, the window and the bound file name are not touched here.
    if (!read) {
        prompts_.message(QStringLiteral("Le dossier %1 n'a pas pu être lu.").arg(fileName), PromptIcon::Exclamation);
        return;
    }
    window_.showCase(read->data);
    if (!read->warnings.isEmpty())
        prompts_.message(QStringLiteral("Certaines données du dossier n'ont pas pu être lues :\n")
                             + read->warnings.join(QLatin1Char('\n')),
                         PromptIcon::Information);
    currentFileName_ = fileName;
    // The name is taken as the box shows it after showCase, not as stored in the file.
    shownCaseName_ = window_.caseFields()->caseNameBox()->currentText();
}

void CasesController::recoverWorkingCopy(const QString &path)
{
    const std::optional<CaseReadResult> copy = readCaseFile(path, false);
    if (!copy)
        return;
    const QString name = copy->data.name;
    // The list entries are trimmed names, so " Dupont " finds "Dupont". A blank name looks for no
    // entry.
    const int index = name.trimmed().isEmpty() ? -1 : window_.caseFields()->caseNameBox()->findText(name.trimmed());
    // The saved case is loaded first and binds its file. The copy shown next then replaces its
    // fields.
    if (index >= 0)
        choose(index);
    window_.showCase(copy->data);
    // Saving goes back to the case's own file, or to a new one for a case never saved.
    if (index < 0 && !name.isEmpty())
        currentFileName_ = freeCaseFileName(casesFolder_, name);
    shownCaseName_ = name;
}

void CasesController::typedName()
{
    QComboBox *box = window_.caseFields()->caseNameBox();
    const QString text = box->currentText();
    // An emptied box changes nothing.
    if (text.isEmpty())
        return;
    for (int i = 0; i < box->count(); ++i) {
        // The match ignores case: typing "dupont" chooses the entry "Dupont".
        if (box->itemText(i).toLower() == text.toLower()) {
            // Typing the name of the bound case again does not reload it.
            if (i != currentIndex_ || currentFileName_.isEmpty())
                choose(i);
            return;
        }
    }
    // A new name: the case in the window becomes a new case of that name.
    if (text != shownCaseName_) {
        // The next save writes a new file under the new name. The file the case came from stays as
        // it was.
        currentFileName_ = freeCaseFileName(casesFolder_, text);
        currentIndex_ = -1;
        shownCaseName_ = text;
    }
}

void CasesController::newCase()
{
    CaseFields *fields = window_.caseFields();
    fields->paymentsGrid()->commitEdit();
    // A failed save keeps the case in the window and stops the new case from starting.
    if (!fields->caseNameBox()->currentText().isEmpty() && !currentFileName_.isEmpty() && modified()
        && prompts_.question(kSaveCaseQuestion, PromptIcon::Question)
        && !saveCurrent())
        return;
    window_.readIdentity();
    currentFileName_.clear();
    shownCaseName_.clear();
    currentIndex_ = -1;
    // Cleared before the refresh, so fillList keeps an empty text. resetCaseFields then takes the
    // empty name.
    fields->caseNameBox()->setEditText(QString());
    refreshCaseList();
    window_.resetCaseFields();
    // Hidden until a case is chosen: choose shows it again.
    fields->newCaseButton()->hide();
    fields->caseNameBox()->setFocus();
}

void CasesController::deleteCase()
{
    CaseFields *fields = window_.caseFields();
    // With no name in the box there is nothing to delete.
    if (fields->caseNameBox()->currentText().isEmpty())
        return;
    if (!prompts_.question(kDeleteCaseQuestion, PromptIcon::Question))
        return;
    // Only a case that has a file of its own can lose it.
    if (!currentFileName_.isEmpty())
        QFile::remove(QDir(casesFolder_).filePath(storedCaseFileName(currentFileName_)));
    // Once unbound, the case makes newCase ask no save question.
    currentFileName_.clear();
    fields->caseNameBox()->setEditText(QString());
    refreshCaseList();
    newCase();
}

bool CasesController::offerToSave()
{
    CaseFields *fields = window_.caseFields();
    fields->paymentsGrid()->commitEdit();
    // An unnamed or unbound case has nothing to offer, and shut-down may go on.
    if (fields->caseNameBox()->currentText().isEmpty() || currentFileName_.isEmpty())
        return true;
    // A declined question also lets shut-down go on.
    if (modified() && prompts_.question(kSaveCaseQuestion, PromptIcon::Question))
        return saveCurrent();
    return true;
}

} // namespace moratix

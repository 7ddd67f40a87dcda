#pragma once

#include "core/common/applicationtitle.h"
#include "core/common/prompts.h"

#include <QString>
#include <QStringList>
#include <deque>

namespace moratix::test {

// A script of the prompts a test expects, in order, with their exact text, icon and
// answer. Any other prompt is recorded as an error; verify() reports errors and prompts
// that never came. Like the program's prompts they carry the application's title, unless
// given another.
class ScriptedPrompts final : public Prompts {
public:
    explicit ScriptedPrompts(const QString &title = applicationTitle()) : Prompts(title) {}

    ScriptedPrompts &expectMessage(const QString &text, PromptIcon icon = PromptIcon::None);
    // A message whose text begins with `prefix`, for texts that end with a system's words.
    ScriptedPrompts &expectMessageStartingWith(const QString &prefix, PromptIcon icon);
    ScriptedPrompts &expectQuestion(const QString &text, bool answer, PromptIcon icon = PromptIcon::None);
    ScriptedPrompts &expectInput(const QString &text, std::optional<QString> answer);
    // A file chooser proposing `proposal` (compared exactly), answered with `answer`.
    ScriptedPrompts &expectSaveFileName(const QString &proposal, std::optional<QString> answer);
    // A chooser of a file to read, titled `title`, answered with `answer`.
    ScriptedPrompts &expectOpenFileName(const QString &title, std::optional<QString> answer);
    // Rows to confirm under `text`, answered with `answer`; the rows are kept in shownRows().
    ScriptedPrompts &expectConfirmRows(const QString &text, bool answer);

    void message(const QString &text, PromptIcon icon) override;
    bool question(const QString &text, PromptIcon icon) override;
    std::optional<QString> input(const QString &text, const QString &title,
                                 const QString &proposal) override;
    std::optional<QString> saveFileName(const QString &title, const QString &proposal,
                                        const QString &filter) override;
    std::optional<QString> openFileName(const QString &title, const QString &filter) override;
    bool confirmRows(const QString &title, const QString &text, const QStringList &headers,
                     const QList<QStringList> &rows, const QString &accept) override;

    // Empty when every expected prompt came, in order, and nothing else did.
    QString verify() const;
    // The title each prompt showed, in order: the prompts' title of the moment for messages
    // and questions, their own for input boxes and file choosers.
    QStringList titles() const { return titles_; }
    // The rows of the last confirmation, each headed by the headers' row.
    QList<QStringList> shownRows() const { return shownRows_; }

private:
    enum class Kind { Message, Question, Input, SaveFileName, OpenFileName, ConfirmRows };
    struct Expected {
        Kind kind;
        QString text;
        PromptIcon icon;
        bool answer;
        std::optional<QString> inputAnswer;
        bool prefixOnly = false;
    };
    const Expected *next(Kind kind, const QString &text, PromptIcon icon);

    std::deque<Expected> expected_;
    QStringList errors_;
    QStringList titles_;
    QList<QStringList> shownRows_;
};

} // namespace moratix::test

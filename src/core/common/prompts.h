#pragma once

#include <QString>
#include <optional>

namespace moratix {

enum class PromptIcon { None, Exclamation, Critical, Information, Question };

// Every message box, Yes/No question and input box of the program goes through this
// interface: Qt dialogs in the program, a script of expected prompts in the tests, the
// command line's answers in moratix-calc.
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual void message(const QString &text, PromptIcon icon, const QString &title) = 0;
    // True for Yes.
    virtual bool question(const QString &text, PromptIcon icon, const QString &title) = 0;
    // No value when the user cancels.
    virtual std::optional<QString> input(const QString &text, const QString &title,
                                         const QString &proposal) = 0;
    // The path of a file to write, `proposal` being the proposed path; `filter` as Qt file
    // dialogs take it ("Documents PDF (*.pdf)"). No value when the user cancels.
    virtual std::optional<QString> saveFileName(const QString &title, const QString &proposal,
                                                const QString &filter) = 0;
};

} // namespace moratix

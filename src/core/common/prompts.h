#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace moratix {

enum class PromptIcon { None, Exclamation, Critical, Information, Question };

// Every message box, Yes/No question and input box of the program goes through this
// interface: Qt dialogs in the program, a script of expected prompts in the tests, the
// command line's answers in moratix-calc.
class Prompts {
public:
    explicit Prompts(QString title = QString()) : title_(std::move(title)) {}
    virtual ~Prompts() = default;

    // The title over every message and question, the program's name, so that the user knows
    // which program speaks. Input boxes and file choosers carry their own.
    const QString &title() const { return title_; }
    void setTitle(const QString &title) { title_ = title; }

    virtual void message(const QString &text, PromptIcon icon) = 0;
    // True for Yes.
    virtual bool question(const QString &text, PromptIcon icon) = 0;
    // No value when the user cancels.
    virtual std::optional<QString> input(const QString &text, const QString &title,
                                         const QString &proposal) = 0;
    // The path of a file to write, `proposal` being the proposed path; `filter` as Qt file
    // dialogs take it ("Documents PDF (*.pdf)"). No value when the user cancels.
    virtual std::optional<QString> saveFileName(const QString &title, const QString &proposal,
                                                const QString &filter) = 0;
    // The path of an existing file to read, `filter` as for saveFileName. No value when the
    // user cancels.
    virtual std::optional<QString> openFileName(const QString &title, const QString &filter) = 0;
    // Rows shown under `text`, in columns headed by `headers`, for the user to take or not:
    // true for the `accept` button, false for "Annuler".
    virtual bool confirmRows(const QString &title, const QString &text, const QStringList &headers,
                             const QList<QStringList> &rows, const QString &accept) = 0;

private:
    QString title_;
};

// Another title over the prompts' messages for as long as it lives, the one before it
// given back after.
class PromptsTitled {
public:
    PromptsTitled(Prompts &prompts, const QString &title) : prompts_(prompts), before_(prompts.title())
    {
        prompts_.setTitle(title);
    }
    ~PromptsTitled() { prompts_.setTitle(before_); }
    PromptsTitled(const PromptsTitled &) = delete;
    PromptsTitled &operator=(const PromptsTitled &) = delete;

private:
    Prompts &prompts_;
    QString before_;
};

} // namespace moratix

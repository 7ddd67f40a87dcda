/*
 * Checks a test's prompts against a queue of expected ones. Each expect call appends an entry to
 * the queue and returns the script for chaining. Each prompt override records the title it showed
 * and consumes the front entry through next(). It answers from that entry when kind, text and, for
 * messages and questions, icon match. Mismatches and extra prompts become error lines, and
 * verify() adds every entry never consumed.
 */
#include "scriptedprompts.h"

namespace moratix::test {

ScriptedPrompts &ScriptedPrompts::expectMessage(const QString &text, PromptIcon icon)
{
    expected_.push_back({Kind::Message, text, icon, false, std::nullopt});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectMessageStartingWith(const QString &prefix, PromptIcon icon)
{
    // The trailing true marks the entry as matched on a prefix.
    expected_.push_back({Kind::Message, prefix, icon, false, std::nullopt, true});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectQuestion(const QString &text, bool answer, PromptIcon icon)
{
    expected_.push_back({Kind::Question, text, icon, answer, std::nullopt});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectInput(const QString &text, std::optional<QString> answer)
{
    expected_.push_back({Kind::Input, text, PromptIcon::None, false, std::move(answer)});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectSaveFileName(const QString &proposal, std::optional<QString> answer)
{
    expected_.push_back({Kind::SaveFileName, proposal, PromptIcon::None, false, std::move(answer)});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectOpenFileName(const QString &title, std::optional<QString> answer)
{
    expected_.push_back({Kind::OpenFileName, title, PromptIcon::None, false, std::move(answer)});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectConfirmRows(const QString &text, bool answer)
{
    expected_.push_back({Kind::ConfirmRows, text, PromptIcon::None, answer, std::nullopt});
    return *this;
}

// The front entry is consumed even on a mismatch, so one wrong prompt does not shift every later
// check. A null return makes the caller answer no or nothing.
const ScriptedPrompts::Expected *ScriptedPrompts::next(Kind kind, const QString &text, PromptIcon icon)
{
    if (expected_.empty()) {
        errors_ << QStringLiteral("unexpected prompt: ") + text;
        return nullptr;
    }
    const Expected &e = expected_.front();
    const bool iconMatters = kind == Kind::Message || kind == Kind::Question;
    const bool textMatches = e.prefixOnly ? text.startsWith(e.text) : e.text == text;
    if (e.kind != kind || !textMatches || (iconMatters && e.icon != icon)) {
        errors_ << QStringLiteral("expected \"%1\", got \"%2\" (icon %3)")
                       .arg(e.text, text)
                       .arg(static_cast<int>(icon));
        expected_.pop_front();
        return nullptr;
    }
    // The copy outlives the pop below. The pointer stays valid only until the next call in the
    // same thread.
    static thread_local Expected current;
    current = e;
    expected_.pop_front();
    return &current;
}

void ScriptedPrompts::message(const QString &text, PromptIcon icon)
{
    // Messages and questions carry no title of their own, so the prompts' current title is
    // recorded.
    titles_ << title();
    next(Kind::Message, text, icon);
}

bool ScriptedPrompts::question(const QString &text, PromptIcon icon)
{
    titles_ << title();
    const Expected *e = next(Kind::Question, text, icon);
    return e && e->answer;
}

std::optional<QString> ScriptedPrompts::input(const QString &text, const QString &title, const QString &)
{
    titles_ << title;
    const Expected *e = next(Kind::Input, text, PromptIcon::None);
    return e ? e->inputAnswer : std::nullopt;
}

std::optional<QString> ScriptedPrompts::saveFileName(const QString &title, const QString &proposal, const QString &)
{
    titles_ << title;
    const Expected *e = next(Kind::SaveFileName, proposal, PromptIcon::None);
    return e ? e->inputAnswer : std::nullopt;
}

std::optional<QString> ScriptedPrompts::openFileName(const QString &title, const QString &)
{
    titles_ << title;
    // A file to read is matched by its title, since it has no proposal.
    const Expected *e = next(Kind::OpenFileName, title, PromptIcon::None);
    return e ? e->inputAnswer : std::nullopt;
}

bool ScriptedPrompts::confirmRows(const QString &title, const QString &text, const QStringList &headers,
                                  const QList<QStringList> &rows, const QString &)
{
    titles_ << title;
    // The headers' row comes first, ahead of the shown rows.
    shownRows_ = QList<QStringList>{headers} + rows;
    const Expected *e = next(Kind::ConfirmRows, text, PromptIcon::None);
    return e && e->answer;
}

QString ScriptedPrompts::verify() const
{
    // Errors come first, then one line for each expected prompt left in the queue.
    QStringList all = errors_;
    for (const Expected &e : expected_)
        all << QStringLiteral("prompt never shown: ") + e.text;
    return all.join(QLatin1Char('\n'));
}

} // namespace moratix::test

/*
 * Answers the run's prompts with no one to ask, so nothing ever waits. Input and file dialogs give
 * no value, and a row confirmation is declined.
 */
#include "cliprompts.h"

#include "core/calc/calculationrun.h"

namespace moratix::cli {

void CliPrompts::message(const QString &text, PromptIcon)
{
    messages_ << text;
}

bool CliPrompts::question(const QString &text, PromptIcon)
{
    // The whole text is compared with the run's constants, so a question worded in any other way
    // gets No.
    if (text == kSemesterQuestion)
        return semester_;
    if (text == kL211Question)
        return l211Judgment_;
    return false;
}

std::optional<QString> CliPrompts::input(const QString &, const QString &, const QString &)
{
    return std::nullopt;
}

} // namespace moratix::cli

namespace moratix::cli {

std::optional<QString> CliPrompts::saveFileName(const QString &, const QString &, const QString &)
{
    return std::nullopt;
}

std::optional<QString> CliPrompts::openFileName(const QString &, const QString &)
{
    return std::nullopt;
}

bool CliPrompts::confirmRows(const QString &, const QString &, const QStringList &, const QList<QStringList> &,
                             const QString &)
{
    return false;
}

} // namespace moratix::cli

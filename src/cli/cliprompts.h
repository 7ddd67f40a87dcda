#pragma once

#include "core/common/prompts.h"

#include <QStringList>

namespace moratix::cli {

// The run's prompts on the command line: messages are kept for standard error, the two
// option questions are answered from the options, any other question gets No.
class CliPrompts final : public Prompts {
public:
    CliPrompts(bool semester, bool l211Judgment) : semester_(semester), l211Judgment_(l211Judgment) {}

    void message(const QString &text, PromptIcon icon) override;
    bool question(const QString &text, PromptIcon icon) override;
    std::optional<QString> input(const QString &text, const QString &title, const QString &proposal) override;
    std::optional<QString> saveFileName(const QString &title, const QString &proposal,
                                        const QString &filter) override;
    std::optional<QString> openFileName(const QString &title, const QString &filter) override;
    bool confirmRows(const QString &title, const QString &text, const QStringList &headers,
                     const QList<QStringList> &rows, const QString &accept) override;

    const QStringList &messages() const { return messages_; }

private:
    bool semester_;
    bool l211Judgment_;
    QStringList messages_;
};

} // namespace moratix::cli

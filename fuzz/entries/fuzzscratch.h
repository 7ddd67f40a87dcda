#pragma once

#include "core/common/prompts.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace moratix::fuzz {

// The bytes of one input as a byte array, without copying.
QByteArray inputBytes(const uint8_t *data, std::size_t size);

// A file path in the process's own temporary folder, removed when the process ends. The
// entries reuse the same names run after run.
QString scratchPath(const QString &name);

bool writeRawFile(const QString &path, const QByteArray &bytes);
QByteArray readRawFile(const QString &path);

// Prompts that show nothing: messages are dropped and every question gets No.
class SilentPrompts final : public Prompts {
public:
    void message(const QString &, PromptIcon) override {}
    bool question(const QString &, PromptIcon) override { return false; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> saveFileName(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFileName(const QString &, const QString &) override { return std::nullopt; }
    bool confirmRows(const QString &, const QString &, const QStringList &, const QList<QStringList> &,
                     const QString &) override
    {
        return false;
    }
};

} // namespace moratix::fuzz

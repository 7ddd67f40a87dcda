#pragma once

#include "statementformats.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace moratix::cli {

// The statements of several cases, each after the other and headed by its file; a case
// that could not be computed says why in its place.
class StatementSequence {
public:
    virtual ~StatementSequence() = default;
    virtual void add(const QString &file, const Statement &statement) = 0;
    virtual void addFailure(const QString &file, const QString &failure) = 0;
    virtual QByteArray output() const = 0;
};

// A form of the statement on standard output: its name for --format, the statement of
// one case, and the statements of several.
struct OutputFormat {
    QString name;
    QByteArray (*statement)(const Statement &);
    std::unique_ptr<StatementSequence> (*sequence)();
};

// Every form --format offers, the default first: a new one is added here alone.
const std::vector<OutputFormat> &outputFormats();

// Null for a name no form has.
const OutputFormat *outputFormatNamed(const QString &name);

// "text|json|csv" for the usage, "text, json ou csv" for a refusal.
QString outputFormatChoices();
QString outputFormatAlternatives();

} // namespace moratix::cli

/*
 * Holds the --format forms and, for each one, a sequence that gathers a run's statements into one
 * output. Text heads each case with its file in the platform's separators and ends it with a blank
 * line. CSV heads it with a "Fichier;" line and ends it with an empty CRLF line. JSON gathers
 * {file, statement} or {file, error} objects and writes the whole array in output. The name
 * helpers read the same table as --format, so the usage and the refusals follow it.
 */
#include "outputformat.h"

#include "csvfield.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace moratix::cli {

namespace {

class TextSequence : public StatementSequence {
public:
    void add(const QString &file, const Statement &statement) override
    {
        out_ += heading(file) + statementAsText(statement) + "\n";
    }
    void addFailure(const QString &file, const QString &failure) override
    {
        // The reason goes under the same heading a statement would have, so each case keeps its
        // place in the output.
        out_ += heading(file) + (QStringLiteral("Non calculé : ") + failure + QLatin1Char('\n')).toUtf8() + "\n";
    }
    QByteArray output() const override { return out_; }

private:
    static QByteArray heading(const QString &file)
    {
        return QStringLiteral("===== %1 =====\n").arg(QDir::toNativeSeparators(file)).toUtf8();
    }
    QByteArray out_;
};

class CsvSequence : public StatementSequence {
public:
    void add(const QString &file, const Statement &statement) override
    {
        out_ += heading(file) + statementAsCsv(statement) + "\r\n";
    }
    void addFailure(const QString &file, const QString &failure) override
    {
        // csvField quotes the reason when it holds ";", a quote or a line break, so it stays one
        // field after "Erreur".
        out_ += heading(file) + (QStringLiteral("Erreur;") + csvField(failure) + QStringLiteral("\r\n")).toUtf8()
            + "\r\n";
    }
    QByteArray output() const override { return out_; }

private:
    static QByteArray heading(const QString &file)
    {
        // Unlike the text heading, the path keeps the separators it was given with.
        return (QStringLiteral("Fichier;") + csvField(file) + QStringLiteral("\r\n")).toUtf8();
    }
    QByteArray out_;
};

class JsonSequence : public StatementSequence {
public:
    void add(const QString &file, const Statement &statement) override
    {
        entries_.append(QJsonObject{{QStringLiteral("file"), file},
                                    {QStringLiteral("statement"), statementAsJsonObject(statement, numbers_)}});
    }
    void addFailure(const QString &file, const QString &failure) override
    {
        entries_.append(QJsonObject{{QStringLiteral("file"), file}, {QStringLiteral("error"), failure}});
    }
    // Only this writer's numbers_ knows the key its placeholders carry. Writing with another would
    // leave every figure as a quoted text.
    QByteArray output() const override { return numbers_.write(QJsonDocument(entries_)); }

private:
    ExactJsonNumbers numbers_;
    QJsonArray entries_;
};

// A template function gives each form a plain function pointer, which is what
// OutputFormat::sequence holds.
template <typename Sequence>
std::unique_ptr<StatementSequence> make()
{
    return std::make_unique<Sequence>();
}

} // namespace

const std::vector<OutputFormat> &outputFormats()
{
    // Static, so the pointers returned by outputFormatNamed stay valid for the whole run. The
    // first entry is the default.
    static const std::vector<OutputFormat> formats{
        {QStringLiteral("text"), statementAsText, make<TextSequence>},
        {QStringLiteral("json"), statementAsJson, make<JsonSequence>},
        {QStringLiteral("csv"), statementAsCsv, make<CsvSequence>},
    };
    return formats;
}

const OutputFormat *outputFormatNamed(const QString &name)
{
    for (const OutputFormat &format : outputFormats())
        if (format.name == name)
            return &format;
    return nullptr;
}

QString outputFormatChoices()
{
    QStringList names;
    for (const OutputFormat &format : outputFormats())
        names << format.name;
    return names.join(QLatin1Char('|'));
}

QString outputFormatAlternatives()
{
    QStringList names;
    for (const OutputFormat &format : outputFormats())
        names << format.name;
    const QString last = names.takeLast();
    // text, json, csv gives "text, json ou csv", and a single form gives its name alone.
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + last;
}

} // namespace moratix::cli

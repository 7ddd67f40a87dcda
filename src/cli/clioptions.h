#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace moratix::cli {

enum class OutputFormat { Text, Json, Csv };

struct CliOptions {
    QString caseFile;
    QString dataDir;
    QString tableFile;
    QMap<QString, QString> settingOverrides; // Anatocisme, Capitaliser, Monnaie, Entete
    QString today;                           // "dd/mm/yyyy", empty for the system date
    bool semester = false;
    bool l211Judgment = true;
    OutputFormat format = OutputFormat::Text;
    QString pdfFile, xlsxFile, dbFile;
    bool help = false;
};

// The command line, or the French reason it cannot be used.
struct ParsedOptions {
    std::optional<CliOptions> options;
    QString error;
};

ParsedOptions parseOptions(const QStringList &arguments);

QString usageText();

} // namespace moratix::cli

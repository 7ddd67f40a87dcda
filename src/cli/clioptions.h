#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace moratix::cli {

struct OutputFormat;

// One line per case instead of the statements, for another program or a spreadsheet.
enum class SummaryFormat { None, Csv, Json };

// A case named on the command line: a case file, a folder of them, or a case written as
// JSON ("-" for standard input).
struct CaseSource {
    QString path;
    bool json = false;
    // Set when the entry is known not to be readable as a case before it is opened (a
    // folder that cannot be listed, a name Qt cannot open): the case's line says it.
    QString refusal;
};

struct CliOptions {
    std::vector<CaseSource> cases;           // in the order given
    QString toJsonFile;                      // --to-json: print this case file as JSON
    QString until;                           // "dd/mm/yyyy" computed to instead of the end date
    QString paymentsFile;                    // --payments: payments added to the case for the run
    SummaryFormat summary = SummaryFormat::None;
    QString dataDir;
    QString tableFile;
    QMap<QString, QString> settingOverrides; // Anatocisme, Capitaliser, Monnaie, Entete
    QString today;                           // "dd/mm/yyyy", empty for the system date
    bool semester = false;
    bool l211Judgment = true;
    const OutputFormat *format = nullptr;    // --format; the first of outputFormats() when null
    QString pdfFile, xlsxFile, dbFile;
    bool help = false;

    bool wantsDocuments() const { return !pdfFile.isEmpty() || !xlsxFile.isEmpty() || !dbFile.isEmpty(); }
};

// The command line, or the French reason it cannot be used.
struct ParsedOptions {
    std::optional<CliOptions> options;
    QString error;
};

ParsedOptions parseOptions(const QStringList &arguments);

QString usageText();

// Why --payments is refused with several cases: the payments are those of one case.
QString paymentsForOneCaseText();

} // namespace moratix::cli

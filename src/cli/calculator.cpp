/*
 * Drives one command-line run. It checks the data folders, then either prints a case as JSON,
 * computes one case with its optional documents, or computes many cases into a sequence of
 * statements or a summary. Each case goes through loadCase and computeCase, sharing a
 * RunEnvironment that is prepared once and supplies the own tables, settings, clock and sorted
 * rate tables. Errors are gathered as French lines for standard error, next to the output bytes
 * and an exit status.
 */
#include "calculator.h"

#include "casecomputation.h"
#include "caselist.h"
#include "casesummary.h"
#include "runenvironment.h"
#include "outputformat.h"
#include "silencedstandarderror.h"

#include "core/casefiles/casejsonwriter.h"
#include "core/common/filetargets.h"
#include "core/statement/resultdatabase.h"
#include "core/statement/spreadsheetexport.h"
#include "reports/statementreport.h"


namespace moratix::cli {

namespace {

CalculatorResult stop(int status, QStringList errors)
{
    CalculatorResult r;
    r.status = status;
    r.errors = std::move(errors);
    return r;
}

// Only a JSON source named "-" reads standard input; its name then takes no part in the same-file
// checks below.
bool readsStandardInput(const CaseSource &source) { return source.json && source.path == QLatin1String("-"); }

// The database, then the report and the workbook read back from it, as the window's
// output does.
bool writeDocuments(const CliOptions &o, const CaseSource &source, const Statement &statement,
                    const QString &scratchDatabase, Date today, bool letterhead, QStringList &errors)
{
    if (!o.wantsDocuments())
        return true;
    // Refused before any is written, so that no document of the run is left half made.
    const std::pair<QString, QString> inputs[] = {
        {readsStandardInput(source) ? QString() : source.path, QStringLiteral("du dossier")},
        {o.tableFile, QStringLiteral("de la table des taux")}};
    // Each output that was asked for must be replaceable by a file and must not be the case file
    // or the table named by --table. Options not given leave an empty target, which is skipped.
    for (const QString &target : {o.dbFile, o.pdfFile, o.xlsxFile}) {
        if (target.isEmpty())
            continue;
        if (!canBeReplacedByAFile(target)) {
            errors << notAFileTargetMessage(target);
            return false;
        }
        for (const auto &[input, what] : inputs) {
            if (isSameFile(target, input)) {
                errors << replacesAnInputMessage(target, what);
                return false;
            }
        }
    }
    const SilencedStandardError quiet;
    // Without --db the database still goes to the run's scratch file, because the PDF and the
    // workbook are built from the tables read back from it, not from the statement in memory.
    const QString database = o.dbFile.isEmpty() ? scratchDatabase : o.dbFile;
    QString error;
    if (!writeResultDatabase(database, ResultTables{statement.global, statement.detail}, &error)) {
        errors << error;
        return false;
    }
    const std::optional<ResultTables> stored = readResultDatabase(database, &error);
    if (!stored) {
        errors << error;
        return false;
    }
    // Each writer reports through `error`, and the first failure ends the steps after it.
    if (!o.pdfFile.isEmpty() && !writeStatementPdf(o.pdfFile, *stored, statement.layout, today, &error)) {
        errors << error;
        return false;
    }
    if (!o.xlsxFile.isEmpty() && !writeStatementWorkbook(o.xlsxFile, *stored, letterhead, today, &error)) {
        errors << error;
        return false;
    }
    return true;
}

// Without --format the first format of outputFormats() is used.
const OutputFormat &formatOf(const CliOptions &o) { return o.format ? *o.format : outputFormats().front(); }

// Handles --to-json: the file is read as a case file, never as JSON, and is printed rather than
// computed. Reader warnings go to standard error with the French prefix, and the status stays
// ExitDone.
CalculatorResult caseToJson(const CliOptions &o, const DataFolders &folders)
{
    const std::vector<RateCatalogueEntry> ownTables = ownRateTables(folders);
    const LoadedCase loaded = loadCase({o.toJsonFile, false, QString()}, ownTables);
    if (!loaded.data)
        return stop(ExitUnreadable, {loaded.failure});
    CalculatorResult result;
    for (const QString &w : loaded.warnings)
        result.errors << QStringLiteral("Attention : ") + w;
    result.output = caseAsJson(*loaded.data, ownTables);
    return result;
}

// Any failure returns before the output is made. Rate notes come after the messages and document
// errors, and only once the documents are written.
CalculatorResult runOneCase(const CliOptions &o, RunEnvironment &env, const CaseSource &source)
{
    const CaseOutcome outcome = computeCase(env, loadCase(source, env.ownTables()), o);
    QStringList errors = outcome.messages;
    if (outcome.status != ExitDone)
        return stop(outcome.status, errors);
    if (!writeDocuments(o, source, outcome.statement, env.workFile(kResultDatabaseFileName), env.clock().today(),
                        env.settings().letterhead, errors))
        return stop(ExitOutputFailed, errors);
    CalculatorResult result;
    result.errors = errors + outcome.rateNotes;
    result.output = formatOf(o).statement(outcome.statement);
    return result;
}

// Builds one --summary line. Its figures come from the global row only when the case was computed;
// otherwise it holds the failure and its amounts stay at their defaults.
SummaryLine summaryLine(const QString &file, const LoadedCase &loaded, const CaseOutcome &outcome)
{
    SummaryLine line;
    line.file = file;
    line.caseName = loaded.data ? loaded.data->name : QString();
    line.warnings = outcome.warnings;
    line.computed = outcome.status == ExitDone;
    if (!line.computed) {
        line.failure = outcome.failure;
        return line;
    }
    const GlobalRow &g = outcome.statement.global;
    line.principal = g.montant;
    line.totalInterest = g.cumulInterets;
    line.balance = g.solde;
    line.rateTable = g.tableTaux;
    line.computedUntil = g.dateEcheance;
    return line;
}

// Cases are loaded and computed in turn, and a failure only raises the count. With a summary, each
// case's messages stay in its line; without one, each message is prefixed with the case's path.
CalculatorResult runManyCases(const CliOptions &o, RunEnvironment &env, const CaseList &list)
{
    CalculatorResult result;
    std::vector<SummaryLine> summary;
    const std::unique_ptr<StatementSequence> statements = formatOf(o).sequence();
    int failures = 0;
    // An empty folder is said but still ends with ExitDone, because failures stays 0.
    if (list.cases.empty())
        result.errors << QStringLiteral("Aucun dossier (.dos) à calculer.");
    for (const CaseSource &source : list.cases) {
        const LoadedCase loaded = loadCase(source, env.ownTables());
        const CaseOutcome outcome = computeCase(env, loaded, o);
        if (outcome.status != ExitDone)
            ++failures;
        if (o.summary != SummaryFormat::None) {
            // Its warnings and its failure are in its line, not repeated on standard error.
            summary.push_back(summaryLine(source.path, loaded, outcome));
            continue;
        }
        for (const QString &m : outcome.messages + outcome.rateNotes)
            result.errors << source.path + QStringLiteral(" : ") + m;
        if (outcome.status == ExitDone)
            statements->add(source.path, outcome.statement);
        else
            statements->addFailure(source.path, outcome.failure);
    }
    switch (o.summary) {
    case SummaryFormat::Csv: result.output = summaryAsCsv(summary); break;
    case SummaryFormat::Json: result.output = summaryAsJson(summary); break;
    case SummaryFormat::None: result.output = statements->output(); break;
    }
    // For example, 2 failures among 5 cases give ExitNotCalculable and "2 dossier(s) sur 5 n'ont
    // pas pu être calculés.".
    if (failures > 0) {
        result.status = ExitNotCalculable;
        result.errors << QStringLiteral("%1 dossier(s) sur %2 n'ont pas pu être calculés.")
                             .arg(failures)
                             .arg(list.cases.size());
    }
    return result;
}

} // namespace

// The order matters. --to-json needs only the folders. The documents and --payments checks need
// the case list. The environment comes last. A single case without --summary goes to runOneCase; a
// folder, even of one case, or any summary, goes to runManyCases.
CalculatorResult runCalculator(const CliOptions &o, const QString &shippedDir)
{
    QString error;
    const std::optional<DataFolders> folders = usableDataFolders(o, shippedDir, &error);
    if (!folders)
        return stop(ExitUnreadable, {error});
    if (!o.toJsonFile.isEmpty())
        return caseToJson(o, *folders);

    const CaseList list = listCaseSources(o.cases);
    // A folder is known only now: its documents would overwrite each other.
    if (list.several && o.wantsDocuments())
        return stop(ExitUsage, {QStringLiteral("Les options --pdf, --xlsx et --db ne s'emploient qu'avec un seul "
                                               "dossier, sans --summary.")});
    if (list.several && !o.paymentsFile.isEmpty())
        return stop(ExitUsage, {paymentsForOneCaseText()});
    const std::unique_ptr<RunEnvironment> env = RunEnvironment::prepare(o, *folders, &error);
    if (!env)
        return stop(ExitUnreadable, {error});
    if (!list.several && o.summary == SummaryFormat::None)
        return runOneCase(o, *env, list.cases.front());
    return runManyCases(o, *env, list);
}

} // namespace moratix::cli

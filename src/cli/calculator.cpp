#include "calculator.h"

#include "cliprompts.h"
#include "statementformats.h"

#include "calc/calculationrun.h"
#include "calc/fieldsinuse.h"
#include "calc/storedrunsettings.h"
#include "casefiles/casefilereader.h"
#include "common/applicationtitle.h"
#include "common/clock.h"
#include "common/datafolders.h"
#include "common/filetargets.h"
#include "common/firstrunsettings.h"
#include "common/settingsstore.h"
#include "common/textfile.h"
#include "output/identityfile.h"
#include "output/resultdatabase.h"
#include "output/spreadsheetexport.h"
#include "output/statementreport.h"
#include "rates/ratetablefiles.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace moratix::cli {

namespace {

CalculatorResult stop(int status, QStringList errors)
{
    CalculatorResult r;
    r.status = status;
    r.errors = std::move(errors);
    return r;
}

// The user's settings that shape a run, with the command line's overrides, in a store of
// the run's own so that nothing is written back. A setting the user's store lacks takes the
// value the window's first run would have written, as the window would compute with it.
void copyRunSettings(const CliOptions &o, SettingsStore &runStore)
{
    const SettingsStore user;
    for (const QString &name : runSettingNames())
        runStore.write(name, o.settingOverrides.value(name, readOrFirstRunValue(user, name)));
}

// The database, then the report and the workbook read back from it, as the window's
// output does.
bool writeDocuments(const CliOptions &o, const Statement &statement, const QString &scratchDatabase, Date today,
                    bool letterhead, QStringList &errors)
{
    if (o.dbFile.isEmpty() && o.pdfFile.isEmpty() && o.xlsxFile.isEmpty())
        return true;
    // Refused before any is written, so that no document of the run is left half made.
    for (const QString &target : {o.dbFile, o.pdfFile, o.xlsxFile}) {
        if (!target.isEmpty() && !canBeReplacedByAFile(target)) {
            errors << notAFileTargetMessage(target);
            return false;
        }
    }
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
    if (!o.pdfFile.isEmpty() && !writeStatementPdf(o.pdfFile, *stored, statement.reportTemplate, today, &error)) {
        errors << error;
        return false;
    }
    if (!o.xlsxFile.isEmpty() && !writeStatementWorkbook(o.xlsxFile, *stored, letterhead, today, &error)) {
        errors << error;
        return false;
    }
    return true;
}

} // namespace

CalculatorResult runCalculator(const CliOptions &o, const QString &shippedDir)
{
    // A folder the user named must be there: the shipped tables in its place would compute
    // with other rates than the firm's own, without a word. The default folder of a machine
    // where the window never ran is not there yet, and the shipped files stand in for it.
    const QString namedDataFolder = o.dataDir.isEmpty() ? dataFolderFromEnvironment() : o.dataDir;
    if (!namedDataFolder.isEmpty()) {
        const QFileInfo folder(namedDataFolder);
        if (!folder.isDir() || !folder.isReadable() || !folder.isExecutable())
            return stop(ExitUnreadable, {QStringLiteral("Le dossier de données « %1 » est introuvable ou illisible.")
                                             .arg(namedDataFolder)});
    }

    if (QFileInfo::exists(o.caseFile) && !isRegularFile(o.caseFile))
        return stop(ExitUnreadable, {QStringLiteral("Impossible de lire le dossier %1 : ce n'est pas un fichier ordinaire.")
                                         .arg(o.caseFile)});
    const std::optional<CaseReadResult> read = ReadCaseFile(o.caseFile, false);
    if (!read)
        return stop(ExitUnreadable, {QStringLiteral("Impossible de lire le dossier %1.").arg(o.caseFile)});
    QStringList errors;
    for (const QString &w : read->warnings)
        errors << QStringLiteral("Attention : ") + w;
    // Read as the window shows it: the texts its table hides are left out.
    const CaseData caseData = caseFieldsInUse(read->data);

    QTemporaryDir work;
    if (!work.isValid())
        return stop(ExitUnreadable, {QStringLiteral("Impossible de créer un dossier de travail temporaire.")});
    const DataFolders folders{namedDataFolder.isEmpty() ? defaultDataFolder() : namedDataFolder, shippedDir};

    const QString table = o.tableFile.isEmpty()
        ? caseRateTablePath(folders, caseData.countryIndex, caseData.rateChoice)
        : o.tableFile;
    if (!table.isEmpty() && QFileInfo::exists(table) && !isRegularFile(table)) {
        errors << QStringLiteral("Impossible de lire la table des taux %1 : ce n'est pas un fichier ordinaire.")
                      .arg(table);
        return stop(ExitUnreadable, errors);
    }
    if (table.isEmpty() || !QFileInfo(table).isReadable()) {
        errors << (table.isEmpty() ? QStringLiteral("Aucune table des taux ne correspond au dossier.")
                                   : QStringLiteral("Impossible de lire la table des taux %1.").arg(table));
        return stop(ExitUnreadable, errors);
    }
    const QString workingFile = work.filePath(QStringLiteral("Taux.txt"));
    if (!copyFileOver(table, workingFile)) {
        errors << QStringLiteral("Impossible de copier la table des taux %1 dans le dossier de travail %2.")
                      .arg(table, work.path());
        return stop(ExitUnreadable, errors);
    }

    SettingsStore runSettings(work.filePath(QStringLiteral("settings.ini")));
    copyRunSettings(o, runSettings);
    const auto identity = readIdentityFile(folders.locate(kIdentityFileName)).value_or(IdentityFileContent{});

    CliPrompts prompts(o.semester, o.l211Judgment);
    std::unique_ptr<Clock> clock;
    if (o.today.isEmpty())
        clock = std::make_unique<SystemClock>();
    else
        clock = std::make_unique<FixedClock>(*parseDate(o.today));

    RunContext context(prompts, *clock, applicationTitle());
    context.workingRateFile = workingFile;
    context.countryTableFile = table;
    context.banqueDeFranceFile = folders.locate(kBanqueDeFranceFileName);
    context.settings = storedRunSettings(runSettings, hasMarkerFlag(identity.identity));

    const RunOutcome outcome = RunCalculation(caseData, context);
    errors << prompts.messages();
    if (!outcome.rateTableFound)
        return stop(ExitUnreadable, errors);
    if (!outcome.completed)
        return stop(ExitNotCalculable, errors);

    Statement statement;
    statement.reportTemplate = outcome.reportTemplate;
    statement.global = buildGlobalRow(identity.identity, caseData, outcome);
    statement.detail = buildDetailRows(outcome.result, outcome.input.markerFlag);

    CalculatorResult result;
    if (!writeDocuments(o, statement, work.filePath(kResultDatabaseFileName), clock->today(),
                        context.settings.letterhead, errors))
        return stop(ExitOutputFailed, errors);
    // Said, not fatal: the statement is complete, computed on the rates the notes name.
    for (const QString &note : outcome.rateNotes)
        errors << QStringLiteral("Attention : ") + note;
    result.errors = errors;
    switch (o.format) {
    case OutputFormat::Text: result.output = statementAsText(statement); break;
    case OutputFormat::Json: result.output = statementAsJson(statement); break;
    case OutputFormat::Csv: result.output = statementAsCsv(statement); break;
    }
    return result;
}

} // namespace moratix::cli

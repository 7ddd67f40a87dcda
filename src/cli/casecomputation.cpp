/*
 * Turns a case source into a loaded case and computes it as the window would. loadCase chooses the
 * JSON reader or the case file reader and refuses sources that are not regular files. computeCase
 * then applies, in this order, the fields in use, the --payments file and the --until cut. Next it
 * finds the rate table and runs the calculation with prompts answered from the command line. Every
 * message is collected in the CaseOutcome, reader warnings first, with rate notes kept apart.
 */
#include "casecomputation.h"

#include "addedpayments.h"
#include "cliprompts.h"
#include "runenvironment.h"

#include "core/calc/caseuntil.h"
#include "core/calc/fieldsinuse.h"
#include "core/casefiles/casefilereader.h"
#include "core/casefiles/casejsonreader.h"
#include "core/common/filetargets.h"
#include "core/statement/resultrows.h"
#include "core/rates/ratetablefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace moratix::cli {

namespace {

const QString kWarningPrefix = QStringLiteral("Attention : ");

LoadedCase failed(const QString &reason)
{
    LoadedCase c;
    c.failure = reason;
    return c;
}

// "-" reads standard input. A named path goes through the same regular-file check as a case file
// before it is opened.
LoadedCase loadJsonCase(const CaseSource &source, const std::vector<RateCatalogueEntry> &ownTables)
{
    QByteArray bytes;
    if (source.path == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return failed(QStringLiteral("Impossible de lire le dossier JSON sur l'entrée standard."));
        bytes = readCaseJsonBytes(in);
    } else {
        QFile in(source.path);
        // Existence is checked first, so a missing file gets the plain "cannot read" message
        // rather than the "not a regular file" one.
        if (QFileInfo::exists(source.path) && !isRegularFile(source.path))
            return failed(QStringLiteral("Impossible de lire le dossier %1 : ce n'est pas un fichier ordinaire.")
                              .arg(QDir::toNativeSeparators(source.path)));
        if (!in.open(QIODevice::ReadOnly))
            return failed(QStringLiteral("Impossible de lire le dossier %1.")
                .arg(QDir::toNativeSeparators(source.path)));
        bytes = readCaseJsonBytes(in);
    }
    QString error;
    LoadedCase loaded;
    loaded.data = readCaseJson(bytes, ownTables, &error);
    if (!loaded.data)
        loaded.failure = error;
    return loaded;
}

// The reason is stored both as the failure, for a summary line, and as the last message, for
// standard error.
CaseOutcome stop(CaseOutcome outcome, int status, const QString &reason)
{
    outcome.status = status;
    outcome.failure = reason;
    outcome.messages << reason;
    return outcome;
}

} // namespace

// A refusal already set on the source, for example while the folder was listed, wins before any
// file is touched.
LoadedCase loadCase(const CaseSource &source, const std::vector<RateCatalogueEntry> &ownTables)
{
    if (!source.refusal.isEmpty())
        return failed(source.refusal);
    if (source.json)
        return loadJsonCase(source, ownTables);
    if (QFileInfo::exists(source.path) && !isRegularFile(source.path))
        return failed(
            QStringLiteral("Impossible de lire le dossier %1 : ce n'est pas un fichier ordinaire.")
                .arg(QDir::toNativeSeparators(source.path)));
    const std::optional<CaseReadResult> read = readCaseFile(source.path, false);
    if (!read)
        return failed(QStringLiteral("Impossible de lire le dossier %1.").arg(QDir::toNativeSeparators(source.path)));
    // Computed without the amount it could not read, the case would pass for done.
    if (!read->refusals.isEmpty())
        return failed(QStringLiteral("Le dossier %1 ne peut pas être calculé : %2.")
                          .arg(QDir::toNativeSeparators(source.path), read->refusals.join(QStringLiteral(" ; "))));
    LoadedCase loaded;
    loaded.data = read->data;
    loaded.warnings = read->warnings;
    return loaded;
}

// Warnings are copied with the prefix into messages and bare into warnings before any stop, so
// even a refused case still reports them.
CaseOutcome computeCase(RunEnvironment &env, const LoadedCase &loaded, const CliOptions &o)
{
    CaseOutcome outcome;
    for (const QString &w : loaded.warnings) {
        outcome.messages << kWarningPrefix + w;
        outcome.warnings << w;
    }
    if (!loaded.data)
        return stop(outcome, ExitUnreadable, loaded.failure);
    // Read as the window shows it: the texts its table hides are left out.
    CaseData caseData = caseFieldsInUse(*loaded.data);
    // Added before --until cuts the case, as if imported in the window before it was computed.
    if (!o.paymentsFile.isEmpty()) {
        const QString refusal = addPaymentsFile(caseData, o.paymentsFile);
        if (!refusal.isEmpty())
            return stop(outcome, ExitUnreadable, refusal);
    }
    std::vector<PaymentLine> paymentsLeftOut;
    if (!o.until.isEmpty()) {
        // The --until date must already be readable, since the optional is used unchecked.
        const CaseUntil until = caseUntil(caseData, *parseDate(o.until));
        if (!until.refusal.isEmpty())
            return stop(outcome, ExitUnreadable, until.refusal);
        caseData = until.data;
        paymentsLeftOut = until.paymentsLeftOut;
    }

    const DataFolders &folders = env.folders();
    // Without --table the case's table kind picks a file in the data folders; an empty path means
    // no table matches.
    const QString table = o.tableFile.isEmpty()
        ? caseRateTablePath(folders, caseData.tableKind)
        : o.tableFile;
    // A path that exists but is not a regular file gets its own message. Only after that are a
    // missing or unreadable table refused.
    if (!table.isEmpty() && QFileInfo::exists(table) && !isRegularFile(table))
        return stop(outcome, ExitUnreadable,
                    QStringLiteral("Impossible de lire la table des taux %1 : ce n'est pas un fichier ordinaire.")
                        .arg(QDir::toNativeSeparators(table)));
    if (table.isEmpty() || !QFileInfo(table).isReadable())
        return stop(outcome, ExitUnreadable,
                    table.isEmpty() ? QStringLiteral("Aucune table des taux ne correspond au dossier.")
                                    : QStringLiteral("Impossible de lire la table des taux %1.")
                                        .arg(QDir::toNativeSeparators(table)));
    // Questions the calculation would ask are answered from the semester and l211Judgment options.
    CliPrompts prompts(o.semester, o.l211Judgment);
    RunContext context(prompts, env.clock());
    context.settings = env.settings();
    // The sorted table comes from the environment, so every case of the run uses the same rates.
    context.rates = env.sortedTable(table);
    context.ownTableName = rateTableNameOfFile(table);

    RunOutcome run = runCaseCalculation(caseData, context);
    // A table named on the command line is the user's own, whatever its name and folder:
    // how fresh the rates are is said only of the maker's tables.
    if (!o.tableFile.isEmpty())
        run.ratesFreshness.reset();
    QStringList said = prompts.messages();
    // The run names a table it refuses by its title; here the file is known too.
    if (!run.rateTableFound && !said.isEmpty())
        said.last() += QStringLiteral(" (fichier %1)").arg(QDir::toNativeSeparators(table));
    outcome.messages << said;
    // A table that is not found gives ExitUnreadable; a found table with an incomplete run gives
    // ExitNotCalculable. In both cases the failure is the prompts' messages joined by spaces.
    if (!run.rateTableFound || !run.completed) {
        outcome.status = run.rateTableFound ? ExitNotCalculable : ExitUnreadable;
        outcome.failure = said.join(QLatin1Char(' '));
        return outcome;
    }

    outcome.statement.layout = run.reportTemplate;
    outcome.statement.global = buildGlobalRow(env.identity(), caseData, run);
    outcome.statement.detail = buildDetailRows(run.result, run.input.markerFlag);
    // Only with --until does the statement carry the end day and the payments left out after it.
    if (!o.until.isEmpty()) {
        outcome.statement.computedUntil = caseData.endDate;
        outcome.statement.paymentsLeftOut = paymentsLeftOut;
    }
    // Said, not fatal: the statement is complete, computed on the rates the notes name.
    for (const QString &note : run.rateNotes) {
        outcome.rateNotes << kWarningPrefix + note;
        outcome.warnings << note;
    }
    return outcome;
}

} // namespace moratix::cli

/*
 * Turns the program's arguments into a CliOptions, or into the French reason they cannot be used,
 * which main prints above the usage. parseOptions reads the arguments once, from left to right.
 * Each option takes the next argument as its value through one local helper, and any word that is
 * not an option is a case. It then checks the combinations: --help wins, --to-json is refused
 * beside cases, --summary, --until, documents or --payments, a run needs a case, and documents and
 * --payments need a single case. usageText takes the --format line from outputFormats, so a new
 * form shows up there by itself.
 */
#include "clioptions.h"

#include "outputformat.h"

#include "core/calc/storedrunsettings.h"
#include "core/common/date.h"

#include <algorithm>

namespace moratix::cli {

namespace {

// A ParsedOptions with no options is how main tells a refusal from a run.
ParsedOptions failure(const QString &error) { return ParsedOptions{std::nullopt, error}; }

// Only a --case-json "-" counts here; a plain argument "-" is a case file of that name, not
// standard input.
bool readsStandardInput(const CliOptions &o)
{
    return std::any_of(o.cases.begin(), o.cases.end(),
                       [](const CaseSource &c) { return c.json && c.path == QLatin1String("-"); });
}

} // namespace

// arg with width -25 pads "--format text|json|csv" (22 characters) on the right to 25. With the
// space after it, the description starts at column 26, like "--case-json FICHIER" and its spaces.
// The default it names is the first form of outputFormats.
QString usageText()
{
    return QStringLiteral(
        "Usage : moratix-calc [options] DOSSIER.dos|RÉPERTOIRE...\n"
        "        moratix-calc [options] --case-json FICHIER.json|-\n"
        "        moratix-calc [--data-dir DOSSIER] --to-json DOSSIER.dos\n"
        "Calcule le décompte des intérêts d'un dossier, comme la fenêtre du programme ; d'un répertoire,\n"
        "chacun de ses dossiers .dos.\n\n"
        "  --case-json FICHIER       dossier écrit en JSON (- pour l'entrée standard)\n"
        "  --to-json DOSSIER.dos     écrire le dossier en JSON sur la sortie standard, sans le calculer\n"
        "  --until JJ/MM/AAAA        calculer jusqu'à cette date au lieu de la date d'échéance\n"
        "  --payments FICHIER        ajouter au dossier, pour ce calcul, les versements d'un fichier CSV ou texte\n"
        "  --summary csv|json        une ligne par dossier (chiffres, table, avertissements) au lieu des décomptes\n"
        "  --data-dir DOSSIER        dossier des données (par défaut celui du programme)\n"
        "  --table FICHIER           table des taux à utiliser au lieu de celle du dossier\n"
        "  --set NOM=VALEUR          réglage pour ce calcul (Anatocisme, Capitaliser, Monnaie, Entete)\n"
        "  --today JJ/MM/AAAA        date prise pour aujourd'hui\n"
        "  --semester yes|no         réponse à la question des taux semestriels (table BCE ; non par défaut)\n"
        "  --l211 judgment|notification   date retenue pour l'option L211-18 (jugement par défaut)\n")
        + QStringLiteral("  %1 forme du décompte sur la sortie standard (%2 par défaut)\n")
              .arg(QStringLiteral("--format ") + outputFormatChoices(), -25)
              .arg(outputFormats().front().name)
        + QStringLiteral(
        "  --pdf FICHIER  --xlsx FICHIER  --db FICHIER   écrire aussi le rapport, le classeur, la base\n"
        "  --help                    cette aide\n\n"
        "Codes de sortie : 0 calcul fait ; 2 mauvais usage ; 3 dossier, fichier de versements (--payments),\n"
        "dossier des données ou table illisible ;\n"
        "4 le dossier ne peut pas être calculé (avec plusieurs dossiers ou --summary : l'un d'eux au moins) ;\n"
        "5 un document demandé n'a pas pu être écrit.\n");
}

ParsedOptions parseOptions(const QStringList &arguments)
{
    CliOptions o;
    // Starts at 1 because the first argument QCoreApplication::arguments gives is the program
    // itself.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString arg = arguments[i];
        // Steps i past the value so that the loop does not read it again as a case. It is false
        // only when the option is the last argument. The value is taken as it stands, even if it
        // starts with "--".
        auto value = [&](QString &into) {
            if (i + 1 >= arguments.size())
                return false;
            into = arguments[++i];
            return true;
        };
        QString v;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.help = true;
        } else if (arg == QLatin1String("--data-dir")) {
            if (!value(o.dataDir))
                return failure(QStringLiteral("L'option --data-dir attend un dossier."));
        } else if (arg == QLatin1String("--table")) {
            if (!value(o.tableFile))
                return failure(QStringLiteral("L'option --table attend un fichier."));
        } else if (arg == QLatin1String("--set")) {
            // The name is the text before the first "=", and the value is everything after it, so
            // "Monnaie=a=b" sets Monnaie to "a=b". A repeated name keeps its last value.
            if (!value(v) || !v.contains(QLatin1Char('=')))
                return failure(QStringLiteral("L'option --set attend NOM=VALEUR."));
            const QString name = v.section(QLatin1Char('='), 0, 0);
            if (!runSettingNames().contains(name))
                return failure(QStringLiteral("Réglage inconnu pour --set : %1 (Anatocisme, Capitaliser, Monnaie ou Entete).").arg(name));
            o.settingOverrides.insert(name, v.section(QLatin1Char('='), 1));
        } else if (arg == QLatin1String("--today")) {
            // The date is kept as its text, and parseDate only checks it here.
            // RunEnvironment::prepare parses it again and relies on this check.
            if (!value(o.today) || !parseDate(o.today))
                return failure(QStringLiteral("L'option --today attend une date JJ/MM/AAAA."));
        } else if (arg == QLatin1String("--semester")) {
            if (!value(v) || (v != QLatin1String("yes") && v != QLatin1String("no")))
                return failure(QStringLiteral("L'option --semester attend yes ou no."));
            o.semester = v == QLatin1String("yes");
        } else if (arg == QLatin1String("--l211")) {
            if (!value(v) || (v != QLatin1String("judgment") && v != QLatin1String("notification")))
                return failure(QStringLiteral("L'option --l211 attend judgment ou notification."));
            o.l211Judgment = v == QLatin1String("judgment");
        } else if (arg == QLatin1String("--format")) {
            // The assignment inside the test sets format to the named form or to null; null is the
            // refusal. As with the other valued options, the last one given wins.
            if (!value(v) || !(o.format = outputFormatNamed(v)))
                return failure(QStringLiteral("L'option --format attend %1.").arg(outputFormatAlternatives()));
        } else if (arg == QLatin1String("--pdf")) {
            if (!value(o.pdfFile))
                return failure(QStringLiteral("L'option --pdf attend un fichier."));
        } else if (arg == QLatin1String("--xlsx")) {
            if (!value(o.xlsxFile))
                return failure(QStringLiteral("L'option --xlsx attend un fichier."));
        } else if (arg == QLatin1String("--db")) {
            if (!value(o.dbFile))
                return failure(QStringLiteral("L'option --db attend un fichier."));
        } else if (arg == QLatin1String("--case-json")) {
            if (!value(v))
                return failure(QStringLiteral("L'option --case-json attend un fichier, ou - pour l'entrée standard."));
            // Standard input can be read only once, so a second "--case-json -" is refused here
            // rather than finding an empty stream later.
            if (v == QLatin1String("-") && readsStandardInput(o))
                return failure(QStringLiteral("L'entrée standard ne peut être lue qu'une fois."));
            o.cases.push_back({v, true, QString()});
        } else if (arg == QLatin1String("--to-json")) {
            if (!value(o.toJsonFile))
                return failure(QStringLiteral("L'option --to-json attend un fichier de dossier."));
        } else if (arg == QLatin1String("--until")) {
            if (!value(o.until) || !parseDate(o.until))
                return failure(QStringLiteral("L'option --until attend une date JJ/MM/AAAA."));
        } else if (arg == QLatin1String("--payments")) {
            // An empty paymentsFile means "no --payments", so a second use is refused. An empty
            // file name is refused too, as it would silently look like the option was never given.
            if (!o.paymentsFile.isEmpty())
                return failure(QStringLiteral("L'option --payments ne s'emploie qu'une fois."));
            if (!value(o.paymentsFile) || o.paymentsFile.isEmpty())
                return failure(QStringLiteral("L'option --payments attend un fichier de versements."));
        } else if (arg == QLatin1String("--summary")) {
            if (!value(v) || (v != QLatin1String("csv") && v != QLatin1String("json")))
                return failure(QStringLiteral("L'option --summary attend csv ou json."));
            o.summary = v == QLatin1String("csv") ? SummaryFormat::Csv : SummaryFormat::Json;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return failure(QStringLiteral("Option inconnue : %1").arg(arg));
        } else {
            o.cases.push_back({arg, false, QString()});
        }
    }
    // --help is answered before the combinations are checked, but a bad option earlier in the loop
    // has already refused. So "--help --bogus" is a usage error, while "--help --pdf a.pdf" shows
    // the help.
    if (o.help)
        return ParsedOptions{o, QString()};
    // --to-json prints one case file and needs no case list; --table, --set and the other settings
    // pass without effect here.
    if (!o.toJsonFile.isEmpty()) {
        if (!o.cases.empty() || o.summary != SummaryFormat::None || !o.until.isEmpty() || o.wantsDocuments()
            || !o.paymentsFile.isEmpty())
            return failure(QStringLiteral("L'option --to-json ne s'emploie qu'avec --data-dir."));
        return ParsedOptions{o, QString()};
    }
    if (o.cases.empty())
        return failure(QStringLiteral("Indiquez le fichier du dossier à calculer."));
    // The documents are those of one statement: several would overwrite each other.
    if (o.wantsDocuments() && (o.cases.size() > 1 || o.summary != SummaryFormat::None))
        return failure(QStringLiteral("Les options --pdf, --xlsx et --db ne s'emploient qu'avec un seul dossier, "
                                      "sans --summary."));
    if (!o.paymentsFile.isEmpty() && o.cases.size() > 1)
        return failure(paymentsForOneCaseText());
    return ParsedOptions{o, QString()};
}

QString paymentsForOneCaseText()
{
    return QStringLiteral("L'option --payments ne s'emploie qu'avec un seul dossier.");
}

} // namespace moratix::cli

/*
 * Turns the global result row's settings into what a statement prints around its table: the
 * labelled terms it was computed with and the note lines under its totals. statementTerms adds a
 * pair only for a setting that is set, and statementTermLines joins each pair as "label : value".
 * statementNoteLines orders the freshness line, the rate notes and the running-interest line. The
 * caption functions give the CSV the labels for those same lines.
 */
#include "statementterms.h"

#include "core/calc/currencyfacts.h"
#include "core/common/numbermasks.h"

namespace moratix {

namespace {

// Points added to a rate, written as the statement's majoration lines write them.
QString points(const Decimal &value) { return (value > 0 ? QStringLiteral("+") : QString()) + formatRate(value) + QStringLiteral(" %"); }

} // namespace

std::vector<std::pair<QString, QString>> statementTerms(const GlobalRow &g)
{
    std::vector<std::pair<QString, QString>> terms;
    if (!g.tableTaux.isEmpty())
        terms.emplace_back(QStringLiteral("Table des taux"), g.tableTaux);
    // Any non-zero addition is shown, a negative one too; points prefixes "+" only to a positive
    // value and ends with " %".
    if (!g.tauxAjoute.isZero())
        terms.emplace_back(QStringLiteral("Ajouté aux taux"), points(g.tauxAjoute));
    // A multiplier of zero or below counts as not set, so nothing is printed for it.
    if (g.tauxMultiplie > 0)
        terms.emplace_back(QStringLiteral("Taux multipliés par"), formatRate(g.tauxMultiplie));
    // The majoration is keyed on its date text alone: with that date set it prints even when the
    // points are zero.
    if (!g.dateMajoration.isEmpty())
        terms.emplace_back(QStringLiteral("Majoration"),
                           points(g.majorationPoints) + QStringLiteral(" à partir du ") + g.dateMajoration);
    // Both steps share one term: with both dates set, the value reads "taux × 1,5 à partir du "
    // plus the first date, then ", ", then "taux × 2 à partir du " plus the second.
    if (!g.dateFoisUnEtDemi.isEmpty() || !g.dateFoisDeux.isEmpty()) {
        QStringList steps;
        if (!g.dateFoisUnEtDemi.isEmpty())
            steps << QStringLiteral("taux × 1,5 à partir du ") + g.dateFoisUnEtDemi;
        if (!g.dateFoisDeux.isEmpty())
            steps << QStringLiteral("taux × 2 à partir du ") + g.dateFoisDeux;
        terms.emplace_back(QStringLiteral("Article L211-18"), steps.join(QStringLiteral(", ")));
    }
    if (!g.capitalisation.isEmpty())
        terms.emplace_back(QStringLiteral("Capitalisation des intérêts"),
                           g.dateCapitalisation.isEmpty()
                               ? g.capitalisation
                               : g.capitalisation + QStringLiteral(", la première le ") + g.dateCapitalisation);
    return terms;
}

std::vector<std::pair<QString, QString>> computedUntilTerms(const QString &day, const QStringList &paymentsLeftOut)
{
    std::vector<std::pair<QString, QString>> terms;
    // Without a day there is nothing to say, and any payments passed in are ignored.
    if (day.isEmpty())
        return terms;
    terms.emplace_back(QStringLiteral("Décompte arrêté au"), day);
    if (!paymentsLeftOut.isEmpty())
        terms.emplace_back(QStringLiteral("Versements postérieurs non comptés"), paymentsLeftOut.join(QStringLiteral(" ; ")));
    return terms;
}

QStringList statementTermLines(const GlobalRow &g)
{
    QStringList lines;
    for (const auto &[label, value] : statementTerms(g))
        lines << label + QStringLiteral(" : ") + value;
    return lines;
}

QStringList rateNoteLines(const GlobalRow &g)
{
    // The empty test is needed because splitting an empty string yields one empty entry, which
    // would add a blank note; blank lines inside the notes are kept.
    return g.notesTaux.isEmpty() ? QStringList() : g.notesTaux.split(QLatin1Char('\n'));
}

QString rateNoteCaption() { return QStringLiteral("Attention"); }

QString runningInterestLine(const GlobalRow &g)
{
    // The negated comparison makes a zero or negative capital give an empty line.
    if (!(g.capitalPosterieur > 0))
        return QString();
    const CurrencyFacts &facts = currencyFacts(g.monnaie);
    auto money = [&facts](const Decimal &amount) { return formatNumber(amount, facts.amountMask) + facts.pageSuffix; };
    auto daily = [&](const Decimal &amount, const Decimal &rate) {
        return money(amount) + QStringLiteral(" par jour (taux de ") + formatRate(rate) + QStringLiteral(" % sur ")
            + money(g.capitalPosterieur) + QLatin1Char(')');
    };
    QString line = QStringLiteral("Intérêts postérieurs au ") + g.dateEcheance + QStringLiteral(" : ")
        + daily(g.interetsJournaliers, g.tauxPosterieur);
    // The second rate follows only when its change date text is set; both figures use the page's
    // form, grouped and with the page suffix.
    if (!g.dateChangementTaux.isEmpty())
        line += QStringLiteral(" ; à partir du ") + g.dateChangementTaux + QStringLiteral(" : ")
            + daily(g.interetsJournaliersApresChangement, g.tauxApresChangement);
    return line;
}

QString runningInterestCaption() { return QStringLiteral("Intérêts postérieurs"); }

QStringList statementNoteLines(const GlobalRow &g)
{
    QStringList lines;
    if (!g.tauxVerifies.isEmpty())
        lines << g.tauxVerifies;
    lines += rateNoteLines(g);
    if (const QString running = runningInterestLine(g); !running.isEmpty())
        lines << running; // the statement's last word: what it does not count
    return lines;
}

QString ratesFreshnessCaption() { return QStringLiteral("Vérification des taux"); }

} // namespace moratix

#include "statementterms.h"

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
    if (!g.tauxAjoute.isZero())
        terms.emplace_back(QStringLiteral("Ajouté aux taux"), points(g.tauxAjoute));
    if (g.tauxMultiplie > 0)
        terms.emplace_back(QStringLiteral("Taux multipliés par"), formatRate(g.tauxMultiplie));
    if (!g.dateMajoration.isEmpty())
        terms.emplace_back(QStringLiteral("Majoration"),
                           points(g.majorationPoints) + QStringLiteral(" à partir du ") + g.dateMajoration);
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
    return g.notesTaux.isEmpty() ? QStringList() : g.notesTaux.split(QLatin1Char('\n'));
}

QString rateNoteCaption() { return QStringLiteral("Attention"); }

QStringList statementNoteLines(const GlobalRow &g)
{
    QStringList lines;
    if (!g.tauxVerifies.isEmpty())
        lines << g.tauxVerifies;
    return lines + rateNoteLines(g);
}

QString ratesFreshnessCaption() { return QStringLiteral("Vérification des taux"); }

} // namespace moratix

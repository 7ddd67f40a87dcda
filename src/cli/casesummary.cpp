/*
 * Writes the summary lines of a many-case run as CSV or JSON, one record per case, with figures
 * only when the case was computed and its failure otherwise.
 */
#include "casesummary.h"

#include "csvfield.h"
#include "exactjsonnumbers.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace moratix::cli {

QByteArray summaryAsCsv(const std::vector<SummaryLine> &lines)
{
    // Fields are separated by semicolons and lines end in CRLF, and the figures are French
    // decimals. Text cells go through csvField, but the figures and the date do not. An uncomputed
    // case leaves its three figure cells empty, and all its warnings share one cell, joined by " |
    // ".
    QString out = QStringLiteral("Fichier;Dossier;Montant;CumulIntérêts;Solde;TableTaux;ArrêtéAu;Erreur;Avertissements\r\n");
    auto figure = [](const SummaryLine &l, const Decimal &v) { return l.computed ? v.toFrench() : QString(); };
    for (const SummaryLine &l : lines) {
        out += QStringList{csvField(QDir::toNativeSeparators(l.file)),
                           csvField(l.caseName),
                           figure(l, l.principal),
                           figure(l, l.totalInterest),
                           figure(l, l.balance),
                           csvField(l.rateTable),
                           l.computedUntil,
                           csvField(l.failure),
                           csvField(l.warnings.join(QStringLiteral(" | ")))}
                   .join(QLatin1Char(';'))
            + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

QByteArray summaryAsJson(const std::vector<SummaryLine> &lines)
{
    // The numbers made by numbers.number are written by the same object at the end, so both steps
    // must use this one instance.
    const ExactJsonNumbers numbers;
    QJsonArray out;
    for (const SummaryLine &l : lines) {
        QJsonObject line{{QStringLiteral("file"), QDir::toNativeSeparators(l.file)},
                         {QStringLiteral("name"), l.caseName},
                         {QStringLiteral("computed"), l.computed},
                         {QStringLiteral("warnings"), QJsonArray::fromStringList(l.warnings)}};
        // A computed line gets the figures, table and date but no "error" key. A failed line gets
        // only "error" besides the common keys.
        if (l.computed) {
            line.insert(QStringLiteral("principal"), numbers.number(l.principal));
            line.insert(QStringLiteral("totalInterest"), numbers.number(l.totalInterest));
            line.insert(QStringLiteral("balance"), numbers.number(l.balance));
            line.insert(QStringLiteral("rateTable"), l.rateTable);
            line.insert(QStringLiteral("computedUntil"), l.computedUntil);
        } else {
            line.insert(QStringLiteral("error"), l.failure);
        }
        out.append(line);
    }
    return numbers.write(QJsonDocument(out));
}

} // namespace moratix::cli

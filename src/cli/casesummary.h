#pragma once

#include "core/common/decimal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace moratix::cli {

// One case of a run of many, as a line of the summary: its figures when it was computed,
// else why it was not.
struct SummaryLine {
    QString file;
    QString caseName;
    bool computed = false;
    Decimal principal;
    Decimal totalInterest;
    Decimal balance;
    QString rateTable;     // the table's name, as the statement gives it
    QString computedUntil; // the day the interest runs to, "dd/mm/yyyy"
    QStringList warnings;  // the case file's unreadable fields and the rate notes
    QString failure;       // why it was not computed
};

// "Fichier;Dossier;Montant;CumulIntérêts;Solde;TableTaux;ArrêtéAu;Erreur;Avertissements",
// then one line per case in the conventions of the statement's CSV: ";" between fields,
// decimal comma, CRLF, a field quoted only when it must be; the warnings joined by " | ".
QByteArray summaryAsCsv(const std::vector<SummaryLine> &lines);

// [{"file", "name", "computed", "principal", "totalInterest", "balance", "rateTable",
//   "computedUntil", "warnings": [...], "error"}, ...], the figures as numbers as in the
// statement's JSON, and only for a case computed; "error" only for a case that was not.
QByteArray summaryAsJson(const std::vector<SummaryLine> &lines);

} // namespace moratix::cli

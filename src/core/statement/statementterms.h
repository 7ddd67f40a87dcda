#pragma once

#include "resultrows.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace moratix {

// What a statement was computed with, as label and value pairs in the order the documents
// show them: the rate table, the rate changes, the majoration or the L211-18 steps, the
// capitalisation. Only what applies; nothing for a database written before these columns.
std::vector<std::pair<QString, QString>> statementTerms(const GlobalRow &global);

// What a statement computed up to another day than the case's end date (`day`) says of it:
// that day, and the payments dated after it that it leaves out, as the caller writes them.
std::vector<std::pair<QString, QString>> computedUntilTerms(const QString &day, const QStringList &paymentsLeftOut);

// The same pairs as "label : value" lines.
QStringList statementTermLines(const GlobalRow &global);

// The rate notes of the statement, one a line.
QStringList rateNoteLines(const GlobalRow &global);

// What the CSV puts before each rate note, where the other outputs print the notes alone.
QString rateNoteCaption();

// What the statement says under its totals, one a line: how fresh its rates are (the line
// of GlobalRow::tauxVerifies), the rate notes, then the interest running after its end date.
QStringList statementNoteLines(const GlobalRow &global);

// "Intérêts postérieurs au 31/12/2026 : 1,37 € par jour (taux de 5 % sur 10 000,00 €)", with
// "; à partir du …" and the figure at the next rate when it is known to change; empty when
// no capital runs after the end date.
QString runningInterestLine(const GlobalRow &global);

// What the CSV puts before that line.
QString runningInterestCaption();

// What the CSV puts before the line on how fresh the rates are.
QString ratesFreshnessCaption();

} // namespace moratix

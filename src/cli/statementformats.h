#pragma once

#include "exactjsonnumbers.h"

#include "core/calc/calculationinput.h"
#include "core/calc/statementlayout.h"
#include "core/statement/resultrows.h"

#include <QByteArray>
#include <QJsonObject>
#include <vector>

namespace moratix::cli {

struct Statement {
    StatementLayout layout;
    GlobalRow global;
    std::vector<DetailRow> detail;
    // Set when the case was computed up to another day than its own end date (--until).
    QString computedUntil;
    std::vector<PaymentLine> paymentsLeftOut; // the lines dated after that day, not counted
};

// A statement for a reader: the case block and what the statement was computed with, the
// lines with French number formats (days and rates left empty where they are 0), the total
// interest and the balance, then the rate notes.
QByteArray statementAsText(const Statement &statement);

// {"template": ..., "global": {...}, "table": {...}, "detail": [{...}, ...], "warnings": [...]},
// with "computedUntil" and "paymentsNotCounted" (each line left out, [{"date", "amount"}])
// when computed up to another day
// with the result tables' column names as keys ("table" holds the GLOBAL columns of what
// the statement was computed with, "warnings" the rate notes); dates as "dd/mm/yyyy" text,
// amounts and rates as numbers written with their exact digits.
QByteArray statementAsJson(const Statement &statement);
// The same object, for a document that holds several; its figures are `numbers`'.
QJsonObject statementAsJsonObject(const Statement &statement, const ExactJsonNumbers &numbers);

// The statement lines, ";"-separated with a decimal comma, for a French spreadsheet; after
// an empty line, what the statement was computed with (and the day it was computed to)
// and the rate notes, one "label;value" line each.
QByteArray statementAsCsv(const Statement &statement);

} // namespace moratix::cli

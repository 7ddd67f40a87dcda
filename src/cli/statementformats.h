#pragma once

#include "output/resultrows.h"

#include <QByteArray>
#include <vector>

namespace moratix::cli {

struct Statement {
    QString reportTemplate;
    GlobalRow global;
    std::vector<DetailRow> detail;
};

// A statement for a reader: the case block, the lines with French number formats (days
// and rates left empty where they are 0), the total interest and the balance.
QByteArray statementAsText(const Statement &statement);

// {"template": ..., "global": {...}, "detail": [{...}, ...]} with the result tables'
// column names as keys; dates as "dd/mm/yyyy" text, amounts and rates as numbers.
QByteArray statementAsJson(const Statement &statement);

// The statement lines, ";"-separated with a decimal comma, for a French spreadsheet.
QByteArray statementAsCsv(const Statement &statement);

} // namespace moratix::cli

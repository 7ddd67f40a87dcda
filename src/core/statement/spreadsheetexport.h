#pragma once

#include "resulttables.h"

#include "core/common/date.h"

#include <QString>

namespace moratix {

inline const QString kSpreadsheetFileName = QStringLiteral("Temp.xlsx");
inline const QString kSpreadsheetSheetName = QStringLiteral("Résultats");

// Writes the statement as a workbook with one sheet "Résultats": the letterhead block
// (blank without `letterhead` or before the firm has typed its name), the case block and the dates block as merged rich-text
// cells in Tahoma, today's date in F21:H21, the statement from row 24 (columns A to H,
// D to H left empty where 0), the balance and the total interest two and three rows below
// the last statement row, then after an empty row what the statement was computed with and
// its rate notes. Written to a temporary file renamed over `path` at the end.
bool writeStatementWorkbook(const QString &path, const ResultTables &tables, bool letterhead, Date today,
                            QString *error = nullptr);

} // namespace moratix

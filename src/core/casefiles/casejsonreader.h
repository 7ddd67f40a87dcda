#pragma once

#include "core/calc/casedata.h"
#include "core/common/textfile.h"
#include "core/rates/ratecatalogue.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class QIODevice;

namespace moratix {

// The most bytes a case as JSON may take: 950 payments with long labels take far less.
constexpr qsizetype kMaxCaseJsonBytes = kMaxInputTextBytes;

// Reads a case written as one JSON object with named fields (casejsonkeys.h; the README
// lists them with their formats). Amounts and rates are JSON strings in French or dotted
// form ("1234,56", "1234.56") or JSON numbers of at most 15 significant digits, which a
// double gives back exactly; dates are "dd/mm/yyyy" strings. The case comes out as a case
// file would give it: texts in the window's forms, the start date taken from the
// application date or else the judgment date when absent, the majoration date after the
// decision when only the points are given, payments as grid lines (a payment negative, a
// charge positive).
//
// No value when the text cannot be used, with `error` set to a French sentence naming the
// field at fault: a JSON syntax error, a key no case has, a value of the wrong type or
// form, a date that does not exist, a missing amount, start date or table, a payment line
// without its date or with an amount that is not above 0. `ownTables` are the tables a
// "rateTable" may name by file.
//
// Refused too, as a reader could not tell what the text means: a key given twice in one
// object, a raw control character in a string, two byte-order marks (one is accepted), a
// list longer than the payments grid (kMaxPayments), a text past kMaxCaseJsonBytes, a
// multiplier not above 0, majoration points with no day to start from, L211-18 with no
// decision to count from.

std::optional<CaseData> readCaseJson(const QByteArray &json, const std::vector<RateCatalogueEntry> &ownTables,
                                     QString *error);

// The text of a case as JSON from a file or a pipe: at most kMaxCaseJsonBytes and one byte,
// so that readCaseJson refuses a text too large without its whole being read.
QByteArray readCaseJsonBytes(QIODevice &in);

} // namespace moratix

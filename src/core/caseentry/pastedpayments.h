#pragma once

#include "core/calc/calculationinput.h"
#include "core/common/date.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace moratix {

// The case's dates a pasted payment must fall between, as a typed one must.
struct PasteDateBounds {
    Date first;
    Date last;
};

// What a pasted text comes to: every line taken, or none. A refused text leaves `lines`
// empty and says, line by line, why.
struct PastedPayments {
    std::vector<PaymentLine> lines;
    QStringList refusals;

    bool accepted() const { return refusals.isEmpty(); }
};

// Reads payments copied from a spreadsheet or a bank's export: one per line, the columns
// split by tabs or by semicolons, whichever the first line uses. Without a header the
// columns are the date, the amount and an optional label; a first line naming its columns
// ("Date", "Montant", "Libellé", or a bank's "Débit" and "Crédit") sets their order. A text
// of more payments than `room` is refused whole, with its count.
PastedPayments readPastedPayments(const QString &text, int room, std::optional<PasteDateBounds> bounds);

// One line in the form the reader takes back: date, amount and label between tabs.
QString pastedPaymentLine(const QString &date, const QString &amount, const QString &label);

} // namespace moratix

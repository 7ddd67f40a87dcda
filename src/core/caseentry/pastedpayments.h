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

// Where the text came from, as its refusals name it.
enum class PaymentsOrigin { Clipboard, File };

// Reads payments copied from a spreadsheet or a bank's export: one per line, the columns
// split by tabs or by semicolons, whichever the first line uses. Without a header the
// columns are the date, the amount and an optional label; a first line naming its columns
// ("Date", "Montant", "Libellé", or a bank's "Débit" and "Crédit") sets their order. A text
// of more payments than `room` is refused whole, with its count.
PastedPayments readPastedPayments(const QString &text, int room, std::optional<PasteDateBounds> bounds,
                                  PaymentsOrigin origin = PaymentsOrigin::Clipboard);

// Whether a clipboard's text is payments rather than one cell's value: several lines, or one
// starting with a date and split by a tab or a semicolon. A label holding a semicolon is
// still a label.
bool looksLikePayments(const QString &text);

// The refusals under `intro`, one a line: the first `shown` of them and the count of the
// rest, when a long export would not fit a message box; all of them when `shown` is -1 or
// when only one would be left over.
QString refusedPaymentsMessage(const QString &intro, const QStringList &refusals, int shown = -1);

// One line in the form the reader takes back: date, amount and label between tabs.
QString pastedPaymentLine(const QString &date, const QString &amount, const QString &label);

} // namespace moratix

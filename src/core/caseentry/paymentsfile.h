#pragma once

#include "pastedpayments.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace moratix {

// The most bytes a payments file may take. 950 lines of a bank's export, however wide, stay
// far below: a larger file is not a list of payments, and would only be read to be refused.
constexpr qint64 kMaxPaymentsFileBytes = 4 * 1024 * 1024;

// The text of a file saved by a spreadsheet or a bank, which write UTF-8 (with or without
// its mark), UTF-16 with its mark, or Windows-1252: bytes that do not read as UTF-8 are
// Windows-1252, where "é" and "€" are single bytes no UTF-8 text can hold alone.
QString decodeExportedText(const QByteArray &bytes);

// A payments file as the paste reads it: either the file itself could not be used
// (`failure`, naming it), or its lines were taken or refused as a pasted text's are.
struct PaymentsFileReading {
    QString name; // the file, as the messages name it
    QString failure;
    PastedPayments payments;

    bool accepted() const { return failure.isEmpty() && payments.accepted(); }
    // What the user is told of a refused file: the failure, or every refused line under the
    // file's name (the first `shown` of them; all when -1).
    QString refusal(int shown = -1) const;
};

// Reads the file at `path` and its payments, `room` and `bounds` as for a paste. A missing,
// unreadable, empty or oversized file, or anything but a regular file, is refused whole.
PaymentsFileReading readPaymentsFile(const QString &path, int room, std::optional<PasteDateBounds> bounds);

} // namespace moratix

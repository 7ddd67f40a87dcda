#pragma once

#include <QString>
#include <QStringList>

namespace moratix {

// The entry added to the system's printers: a PDF file written by the program itself,
// asking where.
inline const QString kBuiltInPdfPrinter = QStringLiteral("Moratix : fichier PDF");

// The system's printers, then the built-in PDF entry.
QStringList availablePrinterNames();

// The system's default printer, or the empty text.
QString systemDefaultPrinterName();

} // namespace moratix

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

// What the system showed when a print-out failed, which tells the user what to do.
struct PrintSituation {
    bool printersListed = false; // the system lists at least one printer
    bool serviceAnswers = true;  // its print service takes connections
    QString printerName;         // the printer the statement went to; empty: none could be chosen
};

// The system as it is now, for a print-out sent to `printerName`.
PrintSituation currentPrintSituation(const QString &printerName);

// Why nothing was printed, in a sentence starting with "Impression impossible".
QString printFailureText(const PrintSituation &situation);

} // namespace moratix

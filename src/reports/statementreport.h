#pragma once

#include "core/statement/statementdocument.h"

#include "core/calc/statementlayout.h"
#include "core/statement/resulttables.h"

#include "core/common/date.h"

#include <QString>

class QPagedPaintDevice;

namespace moratix {

// The printed statement: the letterhead (for the templates that carry it, once the firm
// has typed its name), the title, the case block, the statement table with its header
// repeated on every page, the total interest and the balance, what the statement was
// computed with and its rate notes, and on every page the date of the edition and the
// page number. Drawn with QPainter on any paged device: a PDF writer, a printer, the
// preview.
class StatementReport {
public:
    StatementReport(const ResultTables &tables, StatementLayout layout, Date edition);

    // Paints every page; the device's page layout is used as it is set. False when the
    // device cannot be painted on (a printer that cannot be opened, a PDF file that cannot
    // be written).
    bool paint(QPagedPaintDevice &device) const;

    // How many pages the statement takes on an A4 portrait page.
    int pageCountA4() const;

    // What it prints, for the outputs that lay the same statement out otherwise.
    const StatementDocument &document() const { return document_; }

private:
    StatementDocument document_;
    Date edition_;
};

// A4 portrait with the statement's margins.
void setStatementPageLayout(QPagedPaintDevice &device);

// The statement as a PDF file, A4 portrait: written to a temporary file renamed over
// `path` once complete. Requires a QGuiApplication.
bool writeStatementPdf(const QString &path, const ResultTables &tables, StatementLayout layout, Date edition,
                       QString *error = nullptr);

} // namespace moratix

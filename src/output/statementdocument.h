#pragma once

#include "resultrows.h"

#include "calc/statementlayout.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace moratix {

// The outputs that print the statement for a reader: the page (PDF, paper, preview), the
// workbook and moratix-calc's text. The CSV and the JSON carry the result columns instead.
enum class Medium { Page, Workbook, Text };

// A text as each output prints it. Most are the same everywhere; some have long differed
// between the outputs, and firms compare their files with older ones, so each keeps its own.
struct Wording {
    QString page, workbook, text;

    static Wording same(const QString &everywhere) { return {everywhere, everywhere, everywhere}; }
    const QString &on(Medium medium) const;
};

// A captioned value of a block; the caption without the " : " each output puts after it.
struct DocumentField {
    Wording caption;
    Wording value;
    bool optional = false; // left out (or, in the workbook, blanked) when its value is empty
};

// The statement as its readers see it, built once from the result tables; the page, the
// workbook and the text only lay it out.
struct StatementDocument {
    QString title;
    bool letterhead = false;              // asked for, and the firm has typed its name
    QString firmName;
    std::vector<DocumentField> firmLines; // the address, then the means of contact
    std::vector<DocumentField> caseBlock; // the case and its initial amount
    std::vector<DocumentField> dateBlock;
    std::vector<DocumentField> optionBlock; // capitalisation and the payments' allocation
    std::vector<Wording> columnHeadings;    // the statement table's, in its order
    DocumentField totalInterest, balance;
    std::vector<std::pair<QString, QString>> terms; // what the statement was computed with
    QStringList rateNotes;
};

StatementDocument statementDocument(const GlobalRow &global, const StatementLayout &layout);

} // namespace moratix

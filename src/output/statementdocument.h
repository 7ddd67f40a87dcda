#pragma once

#include "permedium.h"
#include "resultrows.h"
#include "statementline.h"

#include "calc/statementlayout.h"

#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

namespace moratix {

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
    std::array<Wording, StatementColumnCount> columnHeadings;
    std::vector<StatementLine> lines;
    DocumentField totalInterest, balance;
    std::vector<std::pair<QString, QString>> terms; // what the statement was computed with
    QStringList rateNotes;
};

StatementDocument statementDocument(const GlobalRow &global, const std::vector<DetailRow> &detail,
                                    const StatementLayout &layout);

} // namespace moratix

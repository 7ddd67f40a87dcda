#pragma once

#include "permedium.h"
#include "resultrows.h"
#include "statementline.h"

#include "core/calc/statementlayout.h"

#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace moratix {

// A captioned value of a block; the caption without the " : " each output puts after it.
struct DocumentField {
    Wording caption;
    Wording value;
    bool optional = false; // left out (or, in the workbook, blanked) when its value is empty
    Decimal amount{};      // a total's figure, which the workbook keeps as a number
};

// The statement as its readers see it, built once from the result tables; the page, the
// workbook and the text only lay it out.
struct StatementDocument {
    QString title;
    int currency = 0;                     // the one all its amounts are in
    DocumentField templateName;           // which the text alone names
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
    // Under the terms: how fresh the rates are, what the statement says of rates its table
    // lacks, then the interest running after the end date (statementNoteLines).
    QStringList notes;
};

// The page's footer: the day of the edition, and where the page stands.
QString editionLine(Date edition);
QString pageOfPages(int page, int pages);

StatementDocument statementDocument(const GlobalRow &global, const std::vector<DetailRow> &detail,
                                    const StatementLayout &layout);

// The letterhead under the firm's name, a line each: the lines the firm typed, a captioned
// one as "Téléphone : …".
QStringList letterheadLines(const StatementDocument &document, Medium medium);

// The caption and value pairs of the blocks, in their order, an optional one left out when
// its value is empty.
std::vector<std::pair<QString, QString>> shownFields(std::initializer_list<const std::vector<DocumentField> *> blocks,
                                                     Medium medium);

} // namespace moratix

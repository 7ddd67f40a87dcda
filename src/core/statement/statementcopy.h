#pragma once

#include "statementdocument.h"

#include <QString>

namespace moratix {

// The statement as it is copied to be pasted elsewhere, in the two forms the clipboard
// carries: a word processor or a spreadsheet takes the HTML, a plain text editor (or a
// spreadsheet told to paste text) the tab-separated text. Both hold what the page shows:
// the heading (the letterhead when asked for, the title, the case and its dates, what the
// statement was computed with), the lines, the totals, then the notes.

// An HTML fragment: the heading and the notes as paragraphs around a <table> with a
// header row, one row per line and a row per total. Figures in French as on the page; each
// also carries its exact value and its format for the spreadsheets, which would otherwise
// drop an amount's last zero and take a date for a text.
QString statementAsHtml(const StatementDocument &document);

// One line per row, the cells separated by tabs: the heading's and the notes' lines as
// one cell each, then the table as in the HTML. Figures without grouping ("1234,56"), which
// a French spreadsheet reads as numbers; texts kept from being read as formulas or cut by
// a tab or a line break.
QString statementAsTabbedText(const StatementDocument &document);

} // namespace moratix

#include "statementcopy.h"

#include "core/calc/currencyfacts.h"
#include "core/common/numbermasks.h"
#include "core/common/spreadsheetsafetext.h"

#include <QRegularExpression>

namespace moratix {

namespace {

// A line of the heading or of the notes: a caption and its value, or a text alone.
struct Paragraph {
    enum Style { Plain, Strong, Title, Note };
    QString caption; // empty: the text stands alone
    QString text;
    Style style = Plain;
};

// The heading in the order moratix-calc's text gives it: the letterhead when asked for, the
// title, the case, its dates and options, then what the statement was computed with.
std::vector<Paragraph> headingOf(const StatementDocument &d)
{
    std::vector<Paragraph> heading;
    if (d.letterhead) {
        heading.push_back({{}, d.firmName, Paragraph::Strong});
        for (const QString &line : letterheadLines(d, Medium::Page))
            heading.push_back({{}, line});
    }
    heading.push_back({{}, d.title, Paragraph::Title});
    for (const auto &[caption, value] : shownFields({&d.caseBlock, &d.dateBlock, &d.optionBlock}, Medium::Page))
        heading.push_back({caption, value});
    for (const auto &[label, value] : d.terms)
        heading.push_back({label, value});
    return heading;
}

std::vector<Paragraph> notesOf(const StatementDocument &d)
{
    std::vector<Paragraph> notes;
    for (const QString &note : d.notes)
        notes.push_back({{}, note, Paragraph::Note});
    return notes;
}

// The totals in the page's order, each a caption and its figure.
std::vector<const DocumentField *> totalsOf(const StatementDocument &d) { return {&d.totalInterest, &d.balance}; }

// ---- HTML

// Put before a text that starts as a formula (startsAsFormula): the spreadsheet it is pasted
// into would run it, and a case's label is anyone's text. A word joiner, which a word
// processor or a cell shows as nothing and which breaks no line, where the apostrophe of
// the CSV would show in every program but a spreadsheet that opens a file.
const QChar kFormulaGuard(0x2060);

QString guarded(const QString &text) { return startsAsFormula(text) ? kFormulaGuard + text : text; }

// A text of a paragraph as HTML, which the spreadsheets make a cell of.
QString escaped(const QString &text) { return guarded(text).toHtmlEscaped(); }

// A figure does not break at its grouping blanks, nor before its currency.
QString unbroken(const QString &figure)
{
    return QString(figure).replace(QLatin1Char(' '), QChar(0x00a0)).toHtmlEscaped();
}

// The exact value of a figure cell and how to show it, for the programs that read them from
// a pasted table: LibreOffice's "sdval" (written with a point, which the "1033" of "sdnum"
// tells it) and format (in French), Excel's "x:num". Without them LibreOffice Calc reads
// "1 234,50" as 1234,5 and "01/02/2024" as a text; Writer shows the value in the format.
QString valueAttributes(const QString &value, const QString &frenchFormat)
{
    return QStringLiteral(" sdval=\"%1\" sdnum=\"1033;1036;%2\" x:num=\"%1\"").arg(value, frenchFormat.toHtmlEscaped());
}

QString valueAttributes(const Decimal &value, const QString &frenchFormat)
{
    return valueAttributes(QString::fromStdString(value.toPlainString()), frenchFormat);
}

// An amount's format: the currency's places, grouped by thousands.
QString amountFormat(int currency)
{
    const int places = currencyFacts(currency).places;
    return places > 0 ? QStringLiteral("# ##0,") + QString(places, QLatin1Char('0')) : QStringLiteral("# ##0");
}

QString htmlParagraph(const Paragraph &p)
{
    if (!p.caption.isEmpty())
        return QStringLiteral("<p>%1 : <b>%2</b></p>\n").arg(escaped(p.caption), p.text.toHtmlEscaped());
    switch (p.style) {
    case Paragraph::Strong: return QStringLiteral("<p><b>%1</b></p>\n").arg(escaped(p.text));
    case Paragraph::Title:
        return QStringLiteral("<p style=\"font-size:large\"><b>%1</b></p>\n")
            .arg(escaped(p.text).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    case Paragraph::Note: return QStringLiteral("<p><i>%1</i></p>\n").arg(escaped(p.text));
    case Paragraph::Plain: break;
    }
    return QStringLiteral("<p>%1</p>\n").arg(escaped(p.text));
}

// A cell of the table, its text a little smaller than the paragraphs' as on the page, for
// its eight columns to fit a page's width: Writer takes the size from <font> alone.
QString tableCell(const char *tag, const QString &attributes, const QString &content)
{
    const QString name = QString::fromLatin1(tag);
    if (content.isEmpty())
        return QStringLiteral("<%1%2></%1>").arg(name, attributes);
    return QStringLiteral("<%1%2><font size=\"2\">%3</font></%1>").arg(name, attributes, content);
}

// Figures to the right, as on the page.
bool alignedRight(int column) { return column >= ColumnDays; }

// Every place a rate may have (Decimal::kMaxDecimalPlaces), as in the workbook.
const QString kRateFormat = QStringLiteral("0,00##########");
const QString kDayFormat = QStringLiteral("JJ/MM/AAAA");

// A text cell the spreadsheets keep as text, whatever it starts with: a label is anyone's
// text, and "=…" would run as a formula. LibreOffice's "@" format, Excel's.
const QString kTextAttributes = QStringLiteral(" sdnum=\"1033;1036;@\" style=\"mso-number-format:'\\@'\"");

QString htmlCell(const LineCell &cell, int column, int currency)
{
    QString attributes = alignedRight(column) ? QStringLiteral(" align=\"right\"") : QString();
    // A date would break at its slashes; the figures' blanks do not break.
    if (column == ColumnStart || column == ColumnEnd)
        attributes += QStringLiteral(" nowrap");
    if (!cell.shown.on(Medium::Page))
        return tableCell("td", attributes, QString());
    QString text = cell.text.toHtmlEscaped();
    if (const Decimal *figure = std::get_if<Decimal>(&cell.value)) {
        attributes += valueAttributes(*figure, column == ColumnRate ? kRateFormat : amountFormat(currency));
        text = unbroken(cell.text);
    } else if (const int *days = std::get_if<int>(&cell.value)) {
        attributes += valueAttributes(QString::number(*days), QStringLiteral("0"));
    } else if (const Date *day = std::get_if<Date>(&cell.value)) {
        attributes += valueAttributes(QString::number(day->days), kDayFormat);
    } else {
        attributes += kTextAttributes;
    }
    if (cell.bold)
        text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
    return tableCell("td", attributes, text);
}

// ---- Tab-separated text

// A text as one cell: a tab or a line break inside would make another cell or another row,
// and a quote first would make the spreadsheet look for its closing one.
QString tabbedText(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]+"));
    QString cell = guarded(QString(text).replace(breaks, QStringLiteral(" ")));
    if (cell.startsWith(QLatin1Char('"')))
        cell = QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return cell;
}

// A figure as a French spreadsheet reads a number: the blanks that group its digits would
// make it a text.
QString tabbedFigure(const QString &figure) { return QString(figure).remove(QLatin1Char(' ')); }

QString tabbedCell(const LineCell &cell)
{
    if (!cell.shown.on(Medium::Page))
        return QString();
    if (std::holds_alternative<QString>(cell.value))
        return tabbedText(cell.text);
    return tabbedFigure(cell.text);
}

QString tabbedParagraph(const Paragraph &p)
{
    return tabbedText(p.caption.isEmpty() ? p.text : p.caption + QStringLiteral(" : ") + p.text);
}

} // namespace

QString statementAsHtml(const StatementDocument &d)
{
    QString html = QStringLiteral("<meta charset=\"utf-8\">\n");
    for (const Paragraph &p : headingOf(d))
        html += htmlParagraph(p);

    // The whole width, each column its share in pixels: LibreOffice Calc otherwise lays each
    // paragraph into the first column alone, a word a line, and wraps the labels.
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n<thead><tr>");
    constexpr int kWidthPixels[StatementColumnCount] = {80, 80, 210, 45, 95, 60, 90, 100};
    for (std::size_t c = 0; c < d.columnHeadings.size(); ++c)
        html += tableCell("th",
                          QStringLiteral(" width=\"%1\"").arg(kWidthPixels[c])
                              + (alignedRight(int(c)) ? QStringLiteral(" align=\"right\"") : QString()),
                          escaped(d.columnHeadings[c].on(Medium::Page)));
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const StatementLine &line : d.lines) {
        html += QStringLiteral("<tr>");
        for (std::size_t c = 0; c < line.cells.size(); ++c)
            html += htmlCell(line.cells[c], int(c), d.currency);
        html += QStringLiteral("</tr>\n");
    }
    // Each total's figure under the last column, as on the page and in the workbook, with its
    // currency: a value and a format would lose the symbol in LibreOffice, which reads a
    // total in euros as such.
    for (const DocumentField *total : totalsOf(d))
        html += QStringLiteral("<tr>")
            + tableCell("td", QStringLiteral(" colspan=\"%1\" align=\"right\"").arg(StatementColumnCount - 1),
                        QStringLiteral("<b>%1</b>").arg(escaped(total->caption.on(Medium::Page))))
            + tableCell("td", QStringLiteral(" align=\"right\" x:num=\"%1\"").arg(QString::fromStdString(total->amount.toPlainString())),
                        QStringLiteral("<b>%1</b>").arg(unbroken(total->value.on(Medium::Page))))
            + QStringLiteral("</tr>\n");
    html += QStringLiteral("</tbody>\n</table>\n");

    for (const Paragraph &p : notesOf(d))
        html += htmlParagraph(p);
    return html;
}

QString statementAsTabbedText(const StatementDocument &d)
{
    QStringList rows;
    for (const Paragraph &p : headingOf(d))
        rows << tabbedParagraph(p);
    rows << QString();

    QStringList headings;
    for (const Wording &heading : d.columnHeadings)
        headings << tabbedText(heading.on(Medium::Page));
    rows << headings.join(QLatin1Char('\t'));
    for (const StatementLine &line : d.lines) {
        QStringList cells;
        for (const LineCell &cell : line.cells)
            cells << tabbedCell(cell);
        rows << cells.join(QLatin1Char('\t'));
    }
    // The caption beside its figure, under the last two columns.
    const NumberMask mask = currencyFacts(d.currency).amountMask;
    for (const DocumentField *total : totalsOf(d)) {
        QStringList cells(StatementColumnCount - 2);
        cells << tabbedText(total->caption.on(Medium::Page)) << tabbedFigure(formatNumber(total->amount, mask));
        rows << cells.join(QLatin1Char('\t'));
    }

    const std::vector<Paragraph> notes = notesOf(d);
    if (!notes.empty())
        rows << QString();
    for (const Paragraph &p : notes)
        rows << tabbedParagraph(p);
    return rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace moratix

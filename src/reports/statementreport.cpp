/*
 * Lays out and paints the statement on a paged device in two passes. computeLayout measures
 * everything with the device's own metrics and fixes the page and vertical position of each table
 * line, each page's table header and the totals block. PagePainter then only draws at those
 * positions, in the order paint walks the pages. The same Fonts serve both passes, so measured
 * heights match drawn ones. pageCountA4 and writeStatementPdf both go through a 300 dpi PDF writer
 * set up by setStatementPageLayout.
 */
#include "statementreport.h"

#include "titlefit.h"

#include "core/common/systemerrortext.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>

namespace moratix {

namespace {

// Millimetres; together the 180 mm between 15 mm margins of an A4 page.
constexpr double kColumnMm[StatementColumnCount] = {20, 20, 44, 11, 24, 11, 21, 29};
// Given to the page layout; the painter's coordinates and the device's width and height used below
// are those of the area inside these margins.
constexpr double kMarginMm = 15.0;
constexpr double kCellPaddingMm = 1.2;
// Kept clear at the foot of every page for the footer; the table and the totals stop above it
// (Layout::bottom).
constexpr double kFooterMm = 9.0;
// computeLayout adds these gaps in the same order and under the same conditions as termsAndNotes,
// so the height reserved for the totals block matches what is drawn.
constexpr double kTermsGapMm = 3.0;
constexpr double kNoteSpacingMm = 1.0;
constexpr double kNotesGapMm = 2.0;
// The title's type may shrink this far before it takes two lines.
constexpr double kSmallestTitlePoints = 11.0;

// Numbers right-aligned, so that their fixed decimals line up on the comma.
Qt::Alignment alignmentOf(int column)
{
    // Start and end dates centred, the label left, every other column right.
    if (column == ColumnStart || column == ColumnEnd)
        return Qt::AlignHCenter;
    if (column == ColumnLabel)
        return Qt::AlignLeft;
    return Qt::AlignRight;
}

struct Fonts {
    QFont letterheadName, letterhead, title, body, bodyBold, bodyItalic, table, tableBold, footer;

    Fonts()
    {
        QFont base(QStringLiteral("DejaVu Sans"));
        base.setStyleHint(QFont::SansSerif);
        // No ligatures, so that "ff" or "fi" copied out of the PDF, or searched in it, are
        // plain letters.
        base.setStyleStrategy(QFont::PreferNoShaping);
        // Each font is a copy of the base, so the family, style hint and no-shaping strategy carry
        // over; only size and boldness differ.
        auto sized = [&base](double points, bool bold) {
            QFont f = base;
            f.setPointSizeF(points);
            f.setBold(bold);
            return f;
        };
        letterheadName = sized(11, true);
        letterhead = sized(9, false);
        title = sized(14, true);
        body = sized(9, false);
        bodyBold = sized(9, true);
        bodyItalic = sized(9, false);
        // Italic is set apart, as the lambda only handles boldness.
        bodyItalic.setItalic(true);
        table = sized(8, false);
        tableBold = sized(8, true);
        footer = sized(7.5, false);
    }
};

// Where everything goes: computed once from the device's metrics, then painted.
struct Layout {
    // Example: at 300 dpi, 300 / 25.4 ≈ 11.8 device pixels per millimetre, so the 15 mm margin is
    // about 177 pixels.
    double px = 1;             // device pixels per millimetre
    double width = 0, bottom = 0, height = 0;
    // One more entry than columns: column c spans columnX[c] to columnX[c + 1], and the last entry
    // is the table's right edge.
    double columnX[StatementColumnCount + 1] = {};
    FittedTitle title;
    double titleHeight = 0;
    double headerBlockHeight = 0;   // letterhead, title and case block, first page only
    double tableHeaderHeight = 0;
    // These three are indexed like doc.lines: each line's height, its page and its top on that
    // page.
    std::vector<double> rowHeight;
    std::vector<int> rowPage;
    std::vector<double> rowY;
    // The first page's header sits under the header block; continuation pages put it at 0.
    std::vector<double> tableHeaderY; // per page, -1 when the page has no table
    int totalsPage = 0;
    // Top of the totals block on totalsPage.
    double totalsY = 0;
    double totalsHeight = 0;      // the totals, the terms and the notes, kept together
    std::vector<double> noteHeight; // a note wraps over the width of the page
    int pages = 1;
};

// The case block: label and value pairs, left column then right column.
using Pairs = std::vector<std::pair<QString, QString>>;

Pairs pagePairs(std::initializer_list<const std::vector<DocumentField> *> blocks)
{
    // Only the fields shown on a page, with " : " appended to each caption so the value can follow
    // it directly.
    Pairs pairs = shownFields(blocks, Medium::Page);
    for (auto &[caption, value] : pairs)
        caption += QStringLiteral(" : ");
    return pairs;
}

Pairs caseBlockLeft(const StatementDocument &d) { return pagePairs({&d.caseBlock, &d.optionBlock}); }

Pairs caseBlockRight(const StatementDocument &d) { return pagePairs({&d.dateBlock}); }

double lineHeight(const QFont &font, QPaintDevice *device) { return QFontMetricsF(font, device).lineSpacing(); }

// The columns' widths on `device`: as designed, but a figure wider than its column (a rate
// of an own table or raised by "Ajouter", an amount in billions) widens it rather than be
// cut, at the expense of the label column, whose texts wrap.
std::array<double, StatementColumnCount> columnWidths(const StatementDocument &doc, const Fonts &fonts,
                                                      QPaintDevice *device, double px)
{
    // The label column never shrinks below this, whatever the other columns take.
    constexpr double kNarrowestLabelMm = 15.0;
    const QFontMetricsF plain(fonts.table, device);
    const QFontMetricsF bold(fonts.tableBold, device);
    const double padding = 2 * kCellPaddingMm * px;
    std::array<double, StatementColumnCount> widths{};
    double widened = 0;
    for (int c = 0; c < StatementColumnCount; ++c) {
        const auto column = static_cast<std::size_t>(c);
        widths[column] = kColumnMm[c] * px;
        if (c == ColumnLabel)
            continue;
        // The heading is measured bold, as tableHeader draws it, and sets the least width of its
        // column.
        double needed = bold.horizontalAdvance(doc.columnHeadings[column].on(Medium::Page));
        for (const StatementLine &r : doc.lines) {
            const LineCell &cell = r.cells[column];
            needed = std::max(needed, (cell.bold ? bold : plain).horizontalAdvance(cell.textOn(Medium::Page)));
        }
        // Rounded up to the next whole pixel, as the text is laid out.
        needed = std::ceil(needed + padding);
        // Only widening counts: a column whose contents are narrower keeps its designed width.
        if (needed > widths[column]) {
            widened += needed - widths[column];
            widths[column] = needed;
        }
    }
    // Example: an amount needing 30 mm in a 24 mm column widens it by 6 mm, and the label column
    // drops from 44 to 38 mm; with enough widening it stops at 15 mm and the table grows wider
    // than 180 mm.
    widths[ColumnLabel] = std::max(widths[ColumnLabel] - widened, kNarrowestLabelMm * px);
    return widths;
}

Layout computeLayout(QPaintDevice *device, const StatementDocument &doc, const Fonts &fonts)
{
    Layout l;
    // Logical DPI turns millimetre constants into device units throughout.
    l.px = device->logicalDpiX() / 25.4;
    l.width = device->width();
    l.height = device->height();
    l.bottom = l.height - kFooterMm * l.px;
    const std::array<double, StatementColumnCount> widths = columnWidths(doc, fonts, device, l.px);
    double x = 0;
    for (int c = 0; c < StatementColumnCount; ++c) {
        l.columnX[c] = x;
        x += widths[static_cast<std::size_t>(c)];
    }
    // The table's right edge, used by the header band, row bands and totals, never passes the page
    // width.
    l.columnX[StatementColumnCount] = std::min(x, l.width);

    double y = 0;
    // Same order and gap as headerBlock: the firm's name line, the letterhead lines, then 6 mm.
    if (doc.letterhead) {
        y += lineHeight(fonts.letterheadName, device);
        y += letterheadLines(doc, Medium::Page).size() * lineHeight(fonts.letterhead, device);
        y += 6 * l.px;
    }
    l.title = fitTitle(doc.title, fonts.title, kSmallestTitlePoints, l.width, device);
    // The extra 0.4 of a line leaves space between the title's text and the rule drawn under it.
    l.titleHeight = lineHeight(l.title.font, device) * (l.title.lines.size() + 0.4);
    // 4 mm between the rule and the case block, as headerBlock draws them.
    y += l.titleHeight + 4 * l.px;
    // The two case columns stand side by side, so the longer one sets the height.
    const std::size_t caseLines = std::max(caseBlockLeft(doc).size(), caseBlockRight(doc).size());
    y += caseLines * lineHeight(fonts.body, device) + 6 * l.px;
    l.headerBlockHeight = y;

    const double pad = kCellPaddingMm * l.px;
    const QFontMetricsF tableMetrics(fonts.table, device);
    l.tableHeaderHeight = lineHeight(fonts.tableBold, device) + 2 * pad;
    // Only the label wraps; its box is the column minus padding on both sides.
    const double labelWidth = widths[ColumnLabel] - 2 * pad;
    const std::vector<StatementLine> &rows = doc.lines;
    for (const StatementLine &r : rows) {
        // A near-unbounded height, so only the width limits the wrap.
        const QRectF box = tableMetrics.boundingRect(QRectF(0, 0, labelWidth, 1e6), Qt::TextWordWrap,
                                                     r.cells[ColumnLabel].textOn(Medium::Page));
        // At least one line high, so a line with an empty label still gets a full row.
        l.rowHeight.push_back(std::max(box.height(), tableMetrics.lineSpacing()) + 2 * pad);
    }
    // Two bold lines for the totals, then the 4 mm that totals() adds before termsAndNotes.
    l.totalsHeight = 2 * lineHeight(fonts.bodyBold, device) + 4 * l.px;
    const std::size_t terms = doc.terms.size();
    const QStringList &notes = doc.notes;
    // The terms gap only when something follows, since termsAndNotes draws nothing for no terms
    // and no notes.
    if (terms > 0 || !notes.isEmpty())
        l.totalsHeight += kTermsGapMm * l.px;
    l.totalsHeight += terms * lineHeight(fonts.body, device);
    if (terms > 0 && !notes.isEmpty())
        l.totalsHeight += kNotesGapMm * l.px;
    const QFontMetricsF noteMetrics(fonts.bodyItalic, device);
    for (const QString &note : notes) {
        // Each note's wrapped height across the full width, in the italic font it is drawn with;
        // termsAndNotes reuses these heights.
        l.noteHeight.push_back(noteMetrics.boundingRect(QRectF(0, 0, l.width, 1e6), Qt::TextWordWrap, note).height());
        l.totalsHeight += l.noteHeight.back() + kNoteSpacingMm * l.px;
    }

    int page = 0;
    // The first table header sits directly under the header block on page 0.
    l.tableHeaderY.push_back(y);
    y += l.tableHeaderHeight;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A line that would cross the bottom limit starts a new page, with the table header at the
        // top and the line under it.
        if (y + l.rowHeight[i] > l.bottom) {
            ++page;
            l.tableHeaderY.push_back(0);
            y = l.tableHeaderHeight;
        }
        l.rowPage.push_back(page);
        l.rowY.push_back(y);
        y += l.rowHeight[i];
    }
    // 4 mm between the last line and the totals.
    y += 4 * l.px;
    if (y + l.totalsHeight > l.bottom) {
        // The totals never stand alone on a page: the last lines go over with them.
        std::size_t moved = 0;
        // Carries up to three of the last lines to the totals' page, only while the line before
        // each is also on the last page, so that page keeps at least one line; with a single line,
        // or none, nothing moves.
        while (moved < 3 && moved + 1 < rows.size() && l.rowPage[rows.size() - 1 - moved] == page
               && (moved + 2 > rows.size() || l.rowPage[rows.size() - 2 - moved] == page))
            ++moved;
        ++page;
        // Carried lines bring a table header with them; with none moved, the totals' page has no
        // table and -1 tells paint to skip the header.
        l.tableHeaderY.push_back(moved > 0 ? 0 : -1);
        // The totals then start at the very top of their page.
        y = moved > 0 ? l.tableHeaderHeight : 0;
        for (std::size_t i = rows.size() - moved; i < rows.size(); ++i) {
            l.rowPage[i] = page;
            l.rowY[i] = y;
            y += l.rowHeight[i];
        }
        y += moved > 0 ? 4 * l.px : 0;
    }
    l.totalsPage = page;
    l.totalsY = y;
    // Pages are counted from 0, so the last page index plus one.
    l.pages = page + 1;
    return l;
}

// Draws the parts of a page at the positions computeLayout fixed; it recomputes only line heights,
// with the same fonts and device, so the two agree.
class PagePainter {
public:
    PagePainter(QPainter &p, const Layout &l, const Fonts &f, const StatementDocument &d, Date edition)
        : p_(p), l_(l), f_(f), d_(d), edition_(edition)
    {
    }

    void headerBlock()
    {
        double y = 0;
        if (d_.letterhead) {
            y = line(f_.letterheadName, d_.firmName, y);
            for (const QString &text : letterheadLines(d_, Medium::Page))
                y = line(f_.letterhead, text, y);
            y += 6 * l_.px;
        }
        p_.setFont(l_.title.font);
        p_.drawText(QRectF(0, y, l_.width, l_.titleHeight), Qt::AlignCenter, l_.title.lines.join(QLatin1Char('\n')));
        y += l_.titleHeight;
        p_.setPen(QPen(Qt::black, 0.3 * l_.px));
        p_.drawLine(QPointF(0, y), QPointF(l_.width, y));
        y += 4 * l_.px;
        // Left column over 54% of the width, right column from 56%, leaving a 2% gap between them.
        pairs(caseBlockLeft(d_), 0, l_.width * 0.54, y);
        pairs(caseBlockRight(d_), l_.width * 0.56, l_.width * 0.44, y);
    }

    void tableHeader(double y)
    {
        const double pad = kCellPaddingMm * l_.px;
        const QRectF band(0, y, l_.columnX[StatementColumnCount], l_.tableHeaderHeight);
        // Light grey header band across the table's full width.
        p_.fillRect(band, QColor(217, 217, 217));
        p_.setFont(f_.tableBold);
        p_.setPen(Qt::black);
        for (int c = 0; c < StatementColumnCount; ++c) {
            const QRectF cell(l_.columnX[c] + pad, y + pad, l_.columnX[c + 1] - l_.columnX[c] - 2 * pad,
                              l_.tableHeaderHeight - 2 * pad);
            p_.drawText(cell, alignmentOf(c) | Qt::AlignVCenter, d_.columnHeadings[static_cast<std::size_t>(c)].on(Medium::Page));
        }
        p_.setPen(QPen(Qt::black, 0.25 * l_.px));
        p_.drawLine(band.bottomLeft(), band.bottomRight());
    }

    void row(const StatementLine &r, double y, double height)
    {
        const double pad = kCellPaddingMm * l_.px;
        const QRectF band(0, y, l_.columnX[StatementColumnCount], height);
        // Shaded lines get a paler grey than the header band.
        if (r.shaded)
            p_.fillRect(band, QColor(242, 242, 242));
        p_.setPen(Qt::black);
        for (int c = 0; c < StatementColumnCount; ++c) {
            const LineCell &value = r.cells[static_cast<std::size_t>(c)];
            p_.setFont(value.bold ? f_.tableBold : f_.table);
            const QRectF cell(l_.columnX[c] + pad, y + pad, l_.columnX[c + 1] - l_.columnX[c] - 2 * pad,
                              height - 2 * pad);
            // Top-aligned and wrapping, so every cell starts on the same line even when the label
            // takes several.
            p_.drawText(cell, int(alignmentOf(c) | Qt::AlignTop) | Qt::TextWordWrap, value.textOn(Medium::Page));
        }
        p_.setPen(QPen(QColor(190, 190, 190), 0.15 * l_.px));
        p_.drawLine(band.bottomLeft(), band.bottomRight());
    }

    void totals(double y)
    {
        const double h = lineHeight(f_.bodyBold, p_.device());
        p_.setPen(Qt::black);
        const Pairs lines = pagePairs({&totals_});
        for (const auto &[label, value] : lines) {
            p_.setFont(f_.bodyBold);
            // Values right-aligned in the last 40 mm of the table; their labels right-aligned just
            // before, with a 2 mm gap.
            const double valueWidth = 40 * l_.px;
            p_.drawText(QRectF(l_.columnX[StatementColumnCount] - valueWidth, y, valueWidth, h), Qt::AlignRight, value);
            p_.setFont(f_.body);
            p_.drawText(QRectF(0, y, l_.columnX[StatementColumnCount] - valueWidth - 2 * l_.px, h), Qt::AlignRight, label);
            y += h;
        }
        // The 4 mm here matches the 4 mm computeLayout counted after the two totals lines.
        termsAndNotes(y + 4 * l_.px);
    }

    // Under the totals: what the statement was computed with, then how fresh its rates are
    // and what it says of the rates its table lacks.
    void termsAndNotes(double y)
    {
        Pairs terms;
        for (const auto &[label, value] : d_.terms)
            terms.push_back({label + QStringLiteral(" : "), value});
        const QStringList &notes = d_.notes;
        if (terms.empty() && notes.isEmpty())
            return;
        // Same gaps as computeLayout added, in the same order.
        y += kTermsGapMm * l_.px;
        pairs(terms, 0, l_.width, y);
        y += terms.size() * lineHeight(f_.body, p_.device());
        if (!terms.empty() && !notes.isEmpty())
            y += kNotesGapMm * l_.px;
        p_.setFont(f_.bodyItalic);
        for (int i = 0; i < notes.size(); ++i) {
            // Indexed like d_.notes, measured in this font and at this width, so the wrapped text
            // fits its box.
            const double h = l_.noteHeight[static_cast<std::size_t>(i)];
            p_.drawText(QRectF(0, y, l_.width, h), int(Qt::AlignLeft) | Qt::TextWordWrap, notes[i]);
            y += h + kNoteSpacingMm * l_.px;
        }
    }

    void footer(int page)
    {
        // The rule sits 3 mm below Layout::bottom, 6 mm above the foot of the printable area.
        const double y = l_.height - kFooterMm * l_.px + 3 * l_.px;
        p_.setPen(QPen(Qt::black, 0.2 * l_.px));
        p_.drawLine(QPointF(0, y), QPointF(l_.width, y));
        p_.setFont(f_.footer);
        const QRectF box(0, y + 1 * l_.px, l_.width, lineHeight(f_.footer, p_.device()));
        p_.drawText(box, Qt::AlignLeft, editionLine(edition_));
        // Both texts share one box: the edition line on the left, the page number on the right.
        p_.drawText(box, Qt::AlignRight, pageOfPages(page, l_.pages));
    }

private:
    double line(const QFont &font, const QString &text, double y)
    {
        p_.setFont(font);
        const double h = lineHeight(font, p_.device());
        p_.drawText(QRectF(0, y, l_.width, h), Qt::AlignLeft, text);
        return y + h;
    }

    void pairs(const Pairs &items, double x, double width, double y)
    {
        const double h = lineHeight(f_.body, p_.device());
        for (const auto &[label, value] : items) {
            p_.setFont(f_.body);
            const double labelWidth = QFontMetricsF(f_.body, p_.device()).horizontalAdvance(label);
            p_.drawText(QRectF(x, y, width, h), Qt::AlignLeft, label);
            p_.setFont(f_.bodyBold);
            // The value follows its label in bold; its width never goes negative when a label is
            // wider than the column.
            p_.drawText(QRectF(x + labelWidth, y, std::max(0.0, width - labelWidth), h), Qt::AlignLeft, value);
            y += h;
        }
    }

    QPainter &p_;
    const Layout &l_;
    const Fonts &f_;
    const StatementDocument &d_;
    // Declared after d_, so d_ is already bound when this copies its two totals fields for
    // pagePairs.
    const std::vector<DocumentField> totals_{d_.totalInterest, d_.balance};
    Date edition_;
};

} // namespace

void setStatementPageLayout(QPagedPaintDevice &device)
{
    // The 15 mm margins make the 180 mm printable width that kColumnMm is designed for.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
}

StatementReport::StatementReport(const ResultTables &tables, StatementLayout layout, Date edition)
    : document_(statementDocument(tables.global, tables.detail, layout)), edition_(edition)
{
}

bool StatementReport::paint(QPagedPaintDevice &device) const
{
    // Built per paint and passed to both computeLayout and PagePainter.
    const Fonts fonts;
    const std::vector<StatementLine> &rows = document_.lines;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Measured only once the painter is active on the device, whose metrics then hold for
    // painting.
    const Layout layout = computeLayout(&device, document_, fonts);
    PagePainter page(painter, layout, fonts, document_, edition_);
    // Lines come in page order, so one index walks them across all pages.
    std::size_t next = 0;
    for (int p = 0; p < layout.pages; ++p) {
        // Every page but the first needs a new page from the device; a failure stops painting with
        // false.
        if (p > 0 && !device.newPage())
            return false;
        if (p == 0)
            page.headerBlock();
        // -1 means the page has only the totals.
        if (layout.tableHeaderY[static_cast<std::size_t>(p)] >= 0)
            page.tableHeader(layout.tableHeaderY[static_cast<std::size_t>(p)]);
        for (; next < rows.size() && layout.rowPage[next] == p; ++next)
            page.row(rows[next], layout.rowY[next], layout.rowHeight[next]);
        if (layout.totalsPage == p)
            page.totals(layout.totalsY);
        page.footer(p);
    }
    // The painter's end reports whether the device finished its output.
    return painter.end();
}

int StatementReport::pageCountA4() const
{
    // Output goes into a memory buffer that is discarded; only the metrics of a PDF device are
    // needed.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    // Same resolution and page layout as writeStatementPdf, so the count matches the written PDF.
    writer.setResolution(300);
    setStatementPageLayout(writer);
    QPainter painter(&writer); // the metrics of a device that is being painted on
    const Fonts fonts;
    return computeLayout(&writer, document_, fonts).pages;
}

bool writeStatementPdf(const QString &path, const ResultTables &tables, StatementLayout layout, Date edition,
                       QString *error)
{
    // Fills `error` only when the caller gave one; always yields false.
    auto fail = [error, &path](const QString &why) {
        if (error)
            *error = QStringLiteral("Impossible d'écrire le document PDF %1 : %2")
                         .arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    // A missing folder gets its own reason before any file is opened.
    if (!QFileInfo(path).dir().exists())
        return fail(QStringLiteral("le dossier n'existe pas."));
    // QSaveFile writes to a temporary file; only commit replaces the file at `path`.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(frenchFileError(file) + QLatin1Char('.'));
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Moratix"));
        writer.setTitle(tables.global.nomDossier);
        setStatementPageLayout(writer);
        painted = StatementReport(tables, layout, edition).paint(writer);
    }
    if (!painted) {
        // Discards the temporary file; an existing file at `path` stays as it was.
        file.cancelWriting();
        return fail(QStringLiteral("le document n'a pas pu être dessiné."));
    }
    if (!file.commit())
        return fail(frenchFileError(file) + QLatin1Char('.'));
    return true;
}

} // namespace moratix

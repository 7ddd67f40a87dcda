#include "spreadsheetexport.h"

#include "celltext.h"
#include "statementdocument.h"

#include "core/calc/currencyfacts.h"
#include "core/common/filereplace.h"
#include "core/common/narrowfilename.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <variant>
#include <vector>

namespace moratix {

namespace {

// The sheet's fixed addresses (rows and columns counted from 0, as the library counts).
constexpr lxw_row_t kHeadingRow = 22;   // row 23
constexpr lxw_row_t kFirstLineRow = 23; // row 24
constexpr lxw_row_t kTodayRow = 20;     // F21:H21
constexpr lxw_col_t kColA = 0, kColB = 1, kColC = 2, kColD = 3, kColE = 4, kColF = 5, kColG = 6,
                    kColH = 7;

const char *const kFont = "Tahoma";

// One piece of a text block: what the original text boxes called a run.
struct Run {
    QString text;
    int size;
    bool bold;
};

class Formats {
public:
    explicit Formats(lxw_workbook *wb, bool wholeUnits)
    {
        for (int size : {10, 11})
            for (bool bold : {false, true}) {
                lxw_format *f = font(wb, size);
                if (bold)
                    format_set_bold(f);
                runFormats.push_back(f);
            }

        block = font(wb, 10);
        format_set_text_wrap(block);
        format_set_align(block, LXW_ALIGN_LEFT);
        format_set_align(block, LXW_ALIGN_VERTICAL_TOP);

        today = font(wb, 10);
        format_set_num_format(today, "[$-40C]dddd d mmmm yyyy");
        format_set_align(today, LXW_ALIGN_RIGHT);

        heading = cell(wb);
        format_set_bold(heading);
        format_set_align(heading, LXW_ALIGN_CENTER);
        format_set_bg_color(heading, 0xE7E6E6);

        date = cell(wb);
        format_set_num_format(date, "dd/mm/yyyy");
        format_set_align(date, LXW_ALIGN_CENTER);
        label = cell(wb);
        days = cell(wb);
        format_set_num_format(days, "0");
        const char *amountCode = wholeUnits ? "#,##0" : "#,##0.00";
        amount = cell(wb);
        format_set_num_format(amount, amountCode);
        rate = cell(wb);
        // Every place a rate may have (Decimal::kMaxDecimalPlaces), so that none is rounded away.
        format_set_num_format(rate, "0.00##########");

        totalCaption = font(wb, 10);
        format_set_bold(totalCaption);
        format_set_align(totalCaption, LXW_ALIGN_RIGHT);
        totalAmount = cell(wb);
        format_set_bold(totalAmount);
        format_set_num_format(totalAmount, amountCode);

        term = font(wb, 10);
        format_set_align(term, LXW_ALIGN_LEFT);
        note = font(wb, 10);
        format_set_italic(note);
        format_set_text_wrap(note);
        format_set_align(note, LXW_ALIGN_LEFT);
        format_set_align(note, LXW_ALIGN_VERTICAL_TOP);
    }

    lxw_format *forRun(const Run &r) const { return runFormats[(r.size == 11 ? 2 : 0) + (r.bold ? 1 : 0)]; }

    lxw_format *block, *today, *heading, *date, *label, *days, *amount, *rate, *totalCaption, *totalAmount, *term,
        *note;

private:
    static lxw_format *font(lxw_workbook *wb, int size)
    {
        lxw_format *f = workbook_add_format(wb);
        format_set_font_name(f, kFont);
        format_set_font_size(f, size);
        return f;
    }
    static lxw_format *cell(lxw_workbook *wb)
    {
        lxw_format *f = font(wb, 10);
        format_set_border(f, LXW_BORDER_THIN);
        return f;
    }

    std::vector<lxw_format *> runFormats;
};

// A merged block of wrapped text whose runs keep their own size and weight. The library
// refuses empty fragments, so empty runs are dropped, and a block with nothing left is
// written as a blank merged cell.
void writeBlock(lxw_worksheet *ws, const Formats &fmt, lxw_row_t r1, lxw_col_t c1, lxw_row_t r2, lxw_col_t c2,
                const std::vector<Run> &runs)
{
    worksheet_merge_range(ws, r1, c1, r2, c2, "", fmt.block);

    std::vector<QByteArray> texts; // keeps the UTF-8 alive until the call returns
    texts.reserve(runs.size());
    std::vector<lxw_rich_string_tuple> tuples;
    tuples.reserve(runs.size());
    for (const Run &r : runs) {
        if (r.text.isEmpty())
            continue;
        texts.push_back(r.text.toUtf8());
        // Older library versions declare the fragment non-const; it is only read.
        tuples.push_back(lxw_rich_string_tuple{fmt.forRun(r), const_cast<char *>(texts.back().constData())});
    }
    if (tuples.empty())
        return;
    std::vector<lxw_rich_string_tuple *> list;
    for (auto &t : tuples)
        list.push_back(&t);
    list.push_back(nullptr);
    worksheet_write_rich_string(ws, r1, c1, list.data(), fmt.block);
}

// The name and the address in 11 points, the rest in 10; every line there, empty or not,
// so that the block keeps its shape.
std::vector<Run> letterheadRuns(const StatementDocument &d)
{
    const QChar lf = QLatin1Char('\n');
    std::vector<Run> runs{{d.firmName + lf, 11, true}};
    for (std::size_t i = 0; i < d.firmLines.size(); ++i) {
        const QString &caption = d.firmLines[i].caption.on(Medium::Workbook);
        runs.push_back({(caption.isEmpty() ? QString() : caption + QStringLiteral(" : "))
                            + d.firmLines[i].value.on(Medium::Workbook) + lf,
                        i < 2 ? 11 : 10, false});
    }
    return runs;
}

// Captions in the regular weight, values in bold, a line each. An optional value left
// empty leaves its caption out but keeps blanks in its place, so the lines below do not
// move: `blanks`, in the order of the block's optional fields, as wide as the caption
// looks in Tahoma.
std::vector<Run> blockRuns(std::initializer_list<const std::vector<DocumentField> *> blocks,
                           const std::vector<int> &blanks = {})
{
    std::vector<Run> runs;
    std::size_t optional = 0;
    for (const std::vector<DocumentField> *block : blocks)
        for (const DocumentField &field : *block) {
            if (!runs.empty())
                runs.back().text += QLatin1Char('\n');
            const QString &value = field.value.on(Medium::Workbook);
            QString caption = field.caption.on(Medium::Workbook) + QStringLiteral(" : ");
            if (field.optional && value.trimmed().isEmpty())
                caption = QString(blanks.at(optional), QLatin1Char(' '));
            optional += field.optional ? 1 : 0;
            runs.push_back({caption, 10, false});
            runs.push_back({value, 10, true});
        }
    return runs;
}

// A merged row A:H does not grow with its wrapped text: a note gets the height of the
// lines it takes, some 95 characters of Tahoma 10 to a line over the eight columns.
double noteRowHeight(const QString &note)
{
    constexpr int kCharactersPerLine = 95;
    const int lines = std::max(1, int((note.size() + kCharactersPerLine - 1) / kCharactersPerLine));
    return 13.0 * lines;
}

// Below the totals, after one empty row: what the statement was computed with, then how
// fresh its rates are and the rate notes.
void writeTermsAndNotes(lxw_worksheet *ws, const Formats &fmt, const StatementDocument &d, lxw_row_t row)
{
    for (const auto &[label, value] : d.terms) {
        const QString line = label + QStringLiteral(" : ") + value;
        const QByteArray text = line.toUtf8();
        worksheet_merge_range(ws, row, kColA, row, kColH, text.constData(), fmt.term);
        ++row;
    }
    for (const QString &note : d.notes) {
        const QByteArray text = note.toUtf8();
        worksheet_set_row(ws, row, noteRowHeight(note), nullptr);
        worksheet_merge_range(ws, row, kColA, row, kColH, text.constData(), fmt.note);
        ++row;
    }
}

// The format of a table cell: its column's, so that the empty cells are ruled too.
lxw_format *cellFormat(const Formats &fmt, int column)
{
    switch (column) {
    case ColumnStart:
    case ColumnEnd: return fmt.date;
    case ColumnLabel: return fmt.label;
    case ColumnDays: return fmt.days;
    case ColumnRate: return fmt.rate;
    default: return fmt.amount;
    }
}

// A cell holds a binary number: the one nearest to the figure, which the workbook writes
// with sixteen digits and so shows as the figure itself.
void writeCell(lxw_worksheet *ws, lxw_row_t row, lxw_col_t column, const LineCell &cell, lxw_format *format)
{
    if (!cell.shown.on(Medium::Workbook)) {
        worksheet_write_blank(ws, row, column, format);
        return;
    }
    struct Write {
        lxw_worksheet *ws;
        lxw_row_t row;
        lxw_col_t column;
        lxw_format *format;
        void operator()(const QString &text) const
        {
            worksheet_write_string(ws, row, column, fitInCell(text).toUtf8().constData(), format);
        }
        void operator()(const Decimal &value) const { worksheet_write_number(ws, row, column, value.toDouble(), format); }
        void operator()(Date day) const { worksheet_write_number(ws, row, column, day.days, format); }
        void operator()(int count) const { worksheet_write_number(ws, row, column, count, format); }
    };
    std::visit(Write{ws, row, column, format}, cell.value);
}

void writeStatement(lxw_worksheet *ws, const Formats &fmt, const StatementDocument &d)
{
    for (lxw_col_t c = 0; c < StatementColumnCount; ++c)
        worksheet_write_string(ws, kHeadingRow, c, d.columnHeadings[c].on(Medium::Workbook).toUtf8().constData(),
                               fmt.heading);

    lxw_row_t r = kFirstLineRow;
    for (const StatementLine &line : d.lines) {
        for (int c = 0; c < StatementColumnCount; ++c)
            writeCell(ws, r, kColA + static_cast<lxw_col_t>(c), line.cells[static_cast<std::size_t>(c)],
                      cellFormat(fmt, c));
        ++r;
    }

    // One empty row between the statement and its totals.
    const lxw_row_t solde = kFirstLineRow + static_cast<lxw_row_t>(d.lines.size()) + 1;
    worksheet_merge_range(ws, solde, kColE, solde, kColG, d.balance.caption.on(Medium::Workbook).toUtf8().constData(),
                          fmt.totalCaption);
    worksheet_write_number(ws, solde, kColH, d.balance.amount.toDouble(), fmt.totalAmount);
    worksheet_merge_range(ws, solde + 1, kColE, solde + 1, kColG,
                          d.totalInterest.caption.on(Medium::Workbook).toUtf8().constData(), fmt.totalCaption);
    worksheet_write_number(ws, solde + 1, kColH, d.totalInterest.amount.toDouble(), fmt.totalAmount);
    worksheet_set_selection(ws, solde, kColH, solde, kColH);
    writeTermsAndNotes(ws, fmt, d, solde + 3);
}

// A figure column as wide as its design, or as its widest figure and a character more: a
// number wider than its cell shows as "####" (a rate of an own table or raised by "Ajouter",
// an amount in billions).
double figureColumnWidth(const StatementDocument &d, int column, double design)
{
    qsizetype widest = 0;
    for (const StatementLine &line : d.lines)
        widest = std::max(widest, line.cells[static_cast<std::size_t>(column)].textOn(Medium::Workbook).size());
    return std::max(design, static_cast<double>(widest + 1));
}

void layOutPage(lxw_worksheet *ws, const StatementDocument &d)
{
    // Widths in character units of the default font; the label column takes
    // "Frais de signification d'huissier" and the usual payment labels.
    worksheet_set_column(ws, kColA, kColB, 11.5, nullptr);
    worksheet_set_column(ws, kColC, kColC, 34, nullptr);
    const double design[] = {7, 14, 7, 14, 14}; // D to H
    double widths[std::size(design)];
    for (std::size_t i = 0; i < std::size(design); ++i)
        widths[i] = figureColumnWidth(d, ColumnDays + int(i), design[i]);
    // Neighbours of one width as one range, as the sheet has always described them.
    for (std::size_t first = 0, last = 0; first < std::size(design); first = ++last) {
        while (last + 1 < std::size(design) && widths[last + 1] == widths[first])
            ++last;
        worksheet_set_column(ws, kColD + lxw_col_t(first), kColD + lxw_col_t(last), widths[first], nullptr);
    }

    worksheet_set_paper(ws, 9); // A4
    worksheet_set_portrait(ws);
    worksheet_set_margins(ws, 0.5, 0.5, 0.6, 0.6);
    worksheet_fit_to_pages(ws, 1, 0);
    worksheet_repeat_rows(ws, kHeadingRow, kHeadingRow);
}

QString libraryErrorText(lxw_error err)
{
    switch (err) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("mémoire insuffisante.");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("le fichier ne peut pas être créé.");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("les fichiers temporaires du classeur ne peuvent pas être écrits.");
    default:
        return QStringLiteral("erreur %1 de l'écriture du classeur (%2).")
            .arg(int(err))
            .arg(QString::fromUtf8(lxw_strerror(err)));
    }
}

// What the library left under `path` is a workbook: a zip archive, which begins with the
// signature of its first entry. An empty file here means the library wrote elsewhere.
bool holdsWorkbook(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayLiteral("PK\x03\x04");
}

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = QStringLiteral("Impossible d'écrire le classeur : ") + reason;
    return false;
}

bool fillAndClose(lxw_workbook *wb, const StatementDocument &d, Date today, lxw_error *err)
{
    const QByteArray sheetName = kSpreadsheetSheetName.toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(wb, sheetName.constData());
    if (!ws) {
        workbook_close(wb);
        *err = LXW_ERROR_PARAMETER_VALIDATION;
        return false;
    }
    const Formats fmt(wb, currencyFacts(d.currency).places == 0);
    layOutPage(ws, d);

    writeBlock(ws, fmt, 0, kColA, 7, kColD, d.letterhead ? letterheadRuns(d) : std::vector<Run>{});
    writeBlock(ws, fmt, 9, kColA, 14, kColD, blockRuns({&d.caseBlock, &d.optionBlock}));
    writeBlock(ws, fmt, 9, kColE, 14, kColH, blockRuns({&d.dateBlock}, {19, 30}));

    worksheet_merge_range(ws, kTodayRow, kColF, kTodayRow, kColH, "", fmt.today);
    worksheet_write_number(ws, kTodayRow, kColF, today.days, fmt.today);

    writeStatement(ws, fmt, d);

    *err = workbook_close(wb);
    return *err == LXW_NO_ERROR;
}

} // namespace

bool writeStatementWorkbook(const QString &path, const ResultTables &tables, bool letterhead, Date today,
                            QString *error)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(error, QStringLiteral("le dossier « %1 » n'existe pas.").arg(QDir::toNativeSeparators(folder)));

    // The library writes the file itself, so the new workbook is built under a reserved
    // name beside the target and only renamed over it once complete.
    QString tempPath;
    {
        // QTemporaryFile::close() keeps its handle open, and Windows would refuse to move the
        // file while it is: the handle goes with the object.
        QTemporaryFile reserved(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
        reserved.setAutoRemove(false);
        if (!reserved.open())
            return fail(error, QStringLiteral("impossible de créer un fichier dans le dossier « %1 ».")
                                   .arg(QDir::toNativeSeparators(folder)));
        tempPath = reserved.fileName();
    }
    // A name too long for the file system leaves the reservation without a name.
    if (tempPath.isEmpty())
        return fail(error, libraryErrorText(LXW_ERROR_CREATING_XLSX_FILE));
    // The reserved file is private to its owner; the workbook is an ordinary document.
    QFile::setPermissions(tempPath, target.exists() ? QFile::permissions(path)
                                                    : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                          | QFile::ReadOther);

    const QByteArray fileName = narrowFileName(tempPath);
    if (fileName.isEmpty()) {
        QFile::remove(tempPath);
        return fail(error, QStringLiteral("le chemin « %1 » contient des caractères que ce système ne permet pas "
                                          "d'utiliser pour un classeur ; choisissez un autre nom ou dossier.")
                               .arg(QDir::toNativeSeparators(target.absoluteFilePath())));
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE; // merged rich text needs the whole sheet in memory
    lxw_workbook *wb = workbook_new_opt(fileName.constData(), &options);
    if (!wb) {
        QFile::remove(tempPath);
        return fail(error, libraryErrorText(LXW_ERROR_MEMORY_MALLOC_FAILED));
    }

    lxw_error err = LXW_NO_ERROR;
    // The workbook has no title: only the letterhead of the layout matters to it.
    StatementLayout layout;
    layout.letterhead = letterhead;
    const StatementDocument document = statementDocument(tables.global, tables.detail, layout);
    if (!fillAndClose(wb, document, today, &err)) {
        QFile::remove(tempPath);
        return fail(error, libraryErrorText(err));
    }
    if (!holdsWorkbook(tempPath)) {
        QFile::remove(tempPath);
        return fail(error, QStringLiteral("le classeur n'a pas pu être écrit dans le dossier « %1 ».")
                               .arg(QDir::toNativeSeparators(folder)));
    }
    if (!replaceFileWith(tempPath, target.absoluteFilePath())) {
        QFile::remove(tempPath);
        return fail(error, QStringLiteral("« %1 » ne peut pas être remplacé (le fichier est peut-être ouvert).")
                               .arg(QDir::toNativeSeparators(target.absoluteFilePath())));
    }
    if (error)
        error->clear();
    return true;
}

} // namespace moratix

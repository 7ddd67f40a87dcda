/*
 * Tests the statement workbook export by writing sample results to a temporary .xlsx and reading
 * selected XML parts back with the unzip tool. The tests then check cell values, number formats,
 * merged ranges, column widths, rich-text runs and how failures are reported. readWorkbook joins
 * three readers: shared strings give the text of string cells, styles map each cell's style index
 * to a number format code, and the first worksheet gives cells, merges, widths and the active
 * cell. The sample builders produce ResultTables, and the slots pass them through write, which
 * ends the run if the export fails. initTestCase needs unzip on the path, and without it the whole
 * test case is skipped.
 */
#include "core/statement/spreadsheetexport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include "support/testvalues.h"

#include <QtTest>

#include <unistd.h>

using namespace moratix;

namespace {

// One run of a rich shared string as read back, holding its text and the font, size and bold that
// its run properties set. A plain string becomes a single run that keeps the defaults: empty font,
// size 0 and not bold.
struct TextRun {
    QString text;
    QString font;
    double size = 0;
    bool bold = false;
};

// isString is true when the cell's t attribute is "s", which means its v holds an index into the
// shared strings. style is the cell's s attribute, and it is 0 when that attribute is absent
// because an empty value converts to 0.
struct CellValue {
    QString text;             // a string's text, or a number as the file writes it
    bool isString = false;
    std::vector<TextRun> runs; // a rich string's runs
    int style = 0;
};

// The parts of a written workbook that the export decides, read back from its XML.
struct Workbook {
    QStringList sheetNames;
    QMap<QString, CellValue> cells; // "H28" -> value; blank cells are left out
    QStringList merged;
    QMap<int, QString> styleNumberFormats; // cell style index -> number format code
    QString selection;
    QMap<QChar, double> columnWidths; // 'F' -> its width in characters

    // A cell that is absent and a cell written blank both give an empty string, which is why the
    // data tables use "" for an empty cell.
    QString value(const QString &address) const { return cells.value(address).text; }
    QString numberFormat(const QString &address) const
    {
        // A missing address has style 0, so it gets whatever format the first cellXfs entry
        // carries.
        return styleNumberFormats.value(cells.value(address).style);
    }
};

// unzip -p prints one archive member to standard output, and the bytes are returned as they are.
// If unzip fails or the member is absent, the output is empty and the XML readers below see an
// empty document.
QByteArray unzipPart(const QString &file, const QString &part)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

// Builds one run list per si element, in document order, so a list's index matches the number a
// string cell stores in its v. Inside an si, each r opens a run. A t met while the list is still
// empty also opens one, which is how a plain string becomes a single run. The b, sz and rFont
// elements apply to the most recently opened run, whose rPr comes before its t. Example: an si
// holding one r with bold, sz 11, rFont Tahoma and t "X" yields the single run {X, Tahoma, 11,
// bold}.
std::vector<std::vector<TextRun>> readSharedStrings(const QByteArray &xml)
{
    std::vector<std::vector<TextRun>> strings;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        // Each si starts a new, empty list of runs.
        if (x.name() == u"si") {
            strings.emplace_back();
        } else if (x.name() == u"r" || (x.name() == u"t" && strings.back().empty())) {
            // A plain string is one run without properties.
            strings.back().push_back({});
            // When the t itself opened the run, its text is read at once; for an r, the text
            // arrives with a later t.
            if (x.name() == u"t")
                strings.back().back().text = x.readElementText();
        } else if (x.name() == u"t") {
            // readElementText consumes everything up to the closing tag, so the loop resumes after
            // this t.
            strings.back().back().text = x.readElementText();
        } else if (x.name() == u"b") {
            strings.back().back().bold = true;
        } else if (x.name() == u"sz") {
            strings.back().back().size = x.attributes().value(QLatin1String("val")).toDouble();
        } else if (x.name() == u"rFont") {
            strings.back().back().font = x.attributes().value(QLatin1String("val")).toString();
        }
    }
    return strings;
}

// Maps each xf inside cellXfs, by its position, to the format code named by its numFmtId. Custom
// codes come from numFmt elements, which are read before cellXfs because the stylesheet lists them
// first. Id 0 is seeded as General. Any other id not listed becomes the text "builtin N", so a
// failed comparison shows which id was used.
QMap<int, QString> readCellFormats(const QByteArray &xml)
{
    // Built-in codes the export relies on are not listed in the file.
    QMap<int, QString> codes{{0, QStringLiteral("General")}};
    QMap<int, QString> byStyle;
    QXmlStreamReader x(xml);
    // xf elements also appear under cellStyleXfs, and only the ones inside cellXfs are the indices
    // that the cells' s attributes refer to.
    bool inCellXfs = false;
    // The position of each cellXfs xf, counted from 0 to match a cell's s value.
    int index = 0;
    while (!x.atEnd()) {
        x.readNext();
        // This check comes before the start-element filter so that the closing cellXfs tag can
        // clear the flag.
        if (x.isEndElement() && x.name() == u"cellXfs")
            inCellXfs = false;
        if (!x.isStartElement())
            continue;
        if (x.name() == u"numFmt")
            codes[x.attributes().value(QLatin1String("numFmtId")).toInt()] = x.attributes().value(QLatin1String("formatCode")).toString();
        else if (x.name() == u"cellXfs")
            inCellXfs = true;
        else if (inCellXfs && x.name() == u"xf")
            byStyle[index++] = codes.value(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                                           QStringLiteral("builtin %1").arg(x.attributes().value(QLatin1String("numFmtId"))));
    }
    return byStyle;
}

// Reads sheet names from workbook.xml, then the shared strings and the styles, then only
// sheet1.xml. Every c element is entered in the map as soon as it is seen, so a styled blank cell
// still appears. A following v fills the value and replaces that entry. Merges, column widths and
// the active cell come from the same pass.
Workbook readWorkbook(const QString &file)
{
    Workbook wb;
    QXmlStreamReader book(unzipPart(file, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
            wb.sheetNames << book.attributes().value(QLatin1String("name")).toString();

    const auto strings = readSharedStrings(unzipPart(file, QStringLiteral("xl/sharedStrings.xml")));
    wb.styleNumberFormats = readCellFormats(unzipPart(file, QStringLiteral("xl/styles.xml")));

    QXmlStreamReader sheet(unzipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString address;
    CellValue cell;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        const auto attrs = sheet.attributes();
        if (sheet.name() == u"c") {
            address = attrs.value(QLatin1String("r")).toString();
            cell = CellValue{};
            // Only shared-string cells count as strings. Any other t value leaves the v text to be
            // taken as written.
            cell.isString = attrs.value(QLatin1String("t")) == u"s";
            cell.style = attrs.value(QLatin1String("s")).toInt();
            wb.cells[address] = cell; // blank cells keep their style
        } else if (sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            if (cell.isString) {
                // The v of a string cell is a shared-string index. Its runs are copied and their
                // texts joined, so a rich cell's text is all of its runs end to end.
                cell.runs = strings.at(v.toUInt());
                for (const TextRun &r : cell.runs)
                    cell.text += r.text;
            } else {
                // Numbers are kept exactly as the file writes them, so a test compares "1500", not
                // "1500.00", and dates compare as serial numbers.
                cell.text = v;
            }
            wb.cells[address] = cell;
        } else if (sheet.name() == u"mergeCell") {
            wb.merged << attrs.value(QLatin1String("ref")).toString();
        } else if (sheet.name() == u"col") {
            // Each col element spans the columns min to max, which are numbered from 1 as A.
            // Example: min 5, max 6, width 12 sets both E and F to 12.
            for (int c = attrs.value(QLatin1String("min")).toInt(); c <= attrs.value(QLatin1String("max")).toInt(); ++c)
                wb.columnWidths[QChar(u'A' + c - 1)] = attrs.value(QLatin1String("width")).toDouble();
        } else if (sheet.name() == u"selection") {
            // Only the last selection element's active cell is kept.
            wb.selection = attrs.value(QLatin1String("activeCell")).toString();
        }
    }
    return wb;
}

// The totals rows come from solde and cumulInterets, not from summing the detail lines:
// threeLines' interest adds up to 23.36, yet H29 is expected to show 22.34. montant feeds the
// amount shown in the case block at A10.
GlobalRow sampleGlobal()
{
    GlobalRow g;
    g.nom = QStringLiteral("Cabinet Lefèvre");
    g.adresse1 = QStringLiteral("12 rue des Lices");
    g.adresse2 = QStringLiteral("Bâtiment B");
    g.ville = QStringLiteral("49100 Angers");
    g.telephone = QStringLiteral("02 41 00 00 00");
    g.fax = QStringLiteral("02 41 00 00 01");
    g.email = QStringLiteral("contact@lefevre.fr");
    g.nomDossier = QStringLiteral("Durand c/ Martin");
    g.montant = moratix::test::dec(1500.0);
    g.solde = moratix::test::dec(1022.34);
    g.cumulInterets = moratix::test::dec(22.34);
    g.dateJugement = QStringLiteral("15/03/2021");
    g.dateApplication = QStringLiteral("15/05/2021");
    g.dateDebutCalcul = QStringLiteral("01/01/2021");
    g.dateEcheance = QStringLiteral("31/12/2021");
    g.anatocisme = QStringLiteral("Oui");
    g.affectation = QStringLiteral("Non");
    return g;
}

// Three lines: the initial amount (no days, rate nor interest), an interest stretch and a
// payment without an end date.
ResultTables threeLines()
{
    // The detail lines are written to rows 24, 25 and 26 under the heading row 23, as
    // statementCells expects. The zero days, rate, interest and running total on the first line
    // are what the export leaves blank, and the trailing integer differs between kinds of row.
    ResultTables t;
    t.global = sampleGlobal();
    t.detail = {
        {Date::fromYmd(2021, 1, 1), Date{}, QStringLiteral("Montant Initial"), 0, test::dec(1500.0), test::dec(0.0), test::dec(0.0), test::dec(0.0), 1},
        {Date::fromYmd(2021, 1, 1), Date::fromYmd(2021, 6, 30), QStringLiteral("Intérêts"), 181, test::dec(1500.0), test::dec(3.14),
         test::dec(23.36), test::dec(23.36), 5},
        {Date::fromYmd(2021, 7, 1), Date{}, QStringLiteral("Frais de signification d'huissier"), 0, test::dec(-500.0), test::dec(0.0),
         test::dec(0.0), test::dec(23.36), 4},
    };
    return t;
}

// The date passed as "today" to every write. F21 is expected to hold its serial number, 46369.
const Date kToday = Date::fromYmd(2026, 12, 13);

// A supplement, a payment set against all the unpaid interest, then a capitalisation: each
// kind of row the "Cumul intérêts" column treats its own way.
ResultTables eventRows()
{
    // runningInterestColumn reads these five lines back from H24 to H28, in this order.
    ResultTables t;
    t.global = sampleGlobal();
    const Date day = Date::fromYmd(2021, 7, 1);
    t.detail = {
        {Date::fromYmd(2021, 1, 1), Date{}, QStringLiteral("Montant Initial"), 0, test::dec(10000.0), test::dec(0.0), test::dec(0.0), test::dec(0.0), 1},
        {Date::fromYmd(2021, 1, 1), Date::fromYmd(2021, 6, 30), QStringLiteral("Intérêts"), 181, test::dec(10000.0), test::dec(4.0),
         test::dec(198.36), test::dec(198.36), 5},
        {day, Date{}, QStringLiteral("Frais d'huissier"), 0, test::dec(500.0), test::dec(0.0), test::dec(0.0), test::dec(198.36), 4},
        {day, Date{}, QStringLiteral("Virement"), 0, test::dec(-1000.0), test::dec(0.0), test::dec(0.0), test::dec(0.0), 4},
        {Date::fromYmd(2021, 12, 31), Date{}, QStringLiteral("Capitalisation"), 0, test::dec(9698.36), test::dec(0.0), test::dec(0.0), test::dec(0.0), 3},
    };
    return t;
}

// threeLines() with what it was computed with, how fresh its rates are and one rate note.
ResultTables withTermsAndNotes()
{
    // These fields are written as rows 31 to 35 below the totals. threeLines leaves them empty,
    // and nothing is written there.
    ResultTables t = threeLines();
    GlobalRow &g = t.global;
    g.tableTaux = QStringLiteral("Taux de l'intérêt légal (particuliers)");
    g.majorationPoints = test::dec(5.0);
    g.dateMajoration = QStringLiteral("16/07/2021");
    g.capitalisation = QStringLiteral("au 31 décembre");
    g.dateCapitalisation = QStringLiteral("31/12/2021");
    g.notesTaux = QStringLiteral("Aucun taux avant le 01/01/2021 dans la table : le taux de 4,00 % est appliqué du "
                                 "01/06/2020 au 31/12/2020.");
    g.tauxVerifies = QStringLiteral("Taux vérifiés le 13/12/2026 (taux légal : 1er semestre 2026)");
    g.dateVerificationTaux = QStringLiteral("13/12/2026");
    g.dateDernierTaux = QStringLiteral("01/01/2026");
    return t;
}

} // namespace

// Every write goes to the same Temp.xlsx in one temporary directory, so each write replaces the
// previous file. The returned Workbook is read immediately, which is why a static copy stays valid
// after later tests overwrite the file.
class TestSpreadsheet : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Writes with kToday and the given letterhead choice, then reads the file back. A failed write
    // calls qFatal with the export's error text, which ends the whole run rather than the single
    // test.
    Workbook write(const ResultTables &tables, bool letterhead = true)
    {
        const QString path = dir.filePath(QStringLiteral("Temp.xlsx"));
        QString error;
        if (!writeStatementWorkbook(path, tables, letterhead, kToday, &error))
            qFatal("workbook not written: %s", qPrintable(error));
        return readWorkbook(path);
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is needed to read the workbooks back");
        // Fails the setup if the temporary directory could not be created, since every write goes
        // into it.
        QVERIFY(dir.isValid());
    }

    void statementCells_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected"); // "" = empty cell

        // 01/01/2021 is serial 44197, 30/06/2021 is 44377, 01/07/2021 is 44378.
        QTest::newRow("first start date") << "A24" << "44197";
        QTest::newRow("no end date") << "B24" << "";
        QTest::newRow("label") << "C24" << "Montant Initial";
        QTest::newRow("0 days left empty") << "D24" << "";
        QTest::newRow("initial amount") << "E24" << "1500";
        QTest::newRow("0 rate left empty") << "F24" << "";
        QTest::newRow("0 interest left empty") << "G24" << "";
        QTest::newRow("0 running total left empty") << "H24" << "";
        QTest::newRow("end date") << "B25" << "44377";
        QTest::newRow("days") << "D25" << "181";
        QTest::newRow("rate as typed, not widened") << "F25" << "3.14";
        QTest::newRow("interest") << "G25" << "23.36";
        QTest::newRow("running total") << "H25" << "23.36";
        QTest::newRow("payment start") << "A26" << "44378";
        QTest::newRow("long label") << "C26" << "Frais de signification d'huissier";
        QTest::newRow("payment amount") << "E26" << "-500";
        QTest::newRow("payment: running total carried on") << "H26" << "23.36";
        QTest::newRow("row between lines and totals") << "H27" << "";
        QTest::newRow("balance") << "H28" << "1022.34";
        QTest::newRow("balance caption") << "E28" << "Solde";
        QTest::newRow("total interest") << "H29" << "22.34";
        QTest::newRow("heading") << "H23" << "Cumul intérêts";
        QTest::newRow("today") << "F21" << "46369";
    }

    void statementCells()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        // static, so the workbook is written and read once and shared by all data rows of this
        // test.
        static const Workbook wb = write(threeLines());
        QCOMPARE(wb.value(address), expected);
    }

    // Over the most a cell holds, a label is cut with "…" rather than left out.
    void longLabelsAreCut_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        // A cell holds at most 32767 characters, and a label of exactly that length must come back
        // whole.
        const QString full(32767, QLatin1Char('a'));
        QTest::newRow("as long as a cell holds: whole") << full << full;
        // Example: 32767 'a' plus 'b' makes 32768 units. This is cut to 32766 'a' plus the
        // ellipsis, 32767 in total.
        QTest::newRow("one character more: cut")
            << full + QLatin1Char('b') << QString(32766, QLatin1Char('a')) + QStringLiteral("…");
        // However far a label runs over the limit, it comes back as 32767 units. In the row after
        // this one, the emoji occupies units 32765 and 32766, and keeping 32766 units would split
        // it. Both halves are dropped, leaving 32765 'a' plus the ellipsis.
        QTest::newRow("a megabyte: cut") << QString(1 << 20, QLatin1Char('x'))
                                         << QString(32766, QLatin1Char('x')) + QStringLiteral("…");
        // The cut falls inside a character made of two UTF-16 halves: all of it goes.
        QTest::newRow("cut before a two-half character")
            << QString(32765, QLatin1Char('a')) + QStringLiteral("\U0001F600") + QStringLiteral("zz")
            << QString(32765, QLatin1Char('a')) + QStringLiteral("…");
    }

    void longLabelsAreCut()
    {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        ResultTables t = threeLines();
        // detail[2] is the third line, written to row 26. E26 is checked too, to show that the cut
        // leaves the rest of the row intact.
        t.detail[2].libelle = label;
        const Workbook wb = write(t);
        QCOMPARE(wb.value(QStringLiteral("C26")), expected);
        QCOMPARE(wb.value(QStringLiteral("E26")), QStringLiteral("-500"));
    }

    void runningInterestColumn_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected"); // "" = empty cell
        QTest::newRow("initial amount: none of its own") << "H24" << "";
        QTest::newRow("interest stretch") << "H25" << "198.36";
        QTest::newRow("supplement: carried on") << "H26" << "198.36";
        // This row's running total is 0 and the test expects it written, while the initial
        // amount's 0 in H24 stays blank. Blanking therefore depends on the kind of row, not only
        // on the value.
        QTest::newRow("payment that cleared it: 0 written") << "H27" << "0";
        QTest::newRow("capitalisation: left empty") << "H28" << "";
    }

    void runningInterestColumn()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        static const Workbook wb = write(eventRows());
        QCOMPARE(wb.value(address), expected);
    }

    void sheetAndFormats()
    {
        const Workbook wb = write(threeLines());
        // The export writes a single sheet, and readWorkbook parses only sheet1.xml.
        QCOMPARE(wb.sheetNames, QStringList{QStringLiteral("Résultats")});
        QCOMPARE(wb.numberFormat(QStringLiteral("F21")), QStringLiteral("[$-40C]dddd d mmmm yyyy"));
        QCOMPARE(wb.numberFormat(QStringLiteral("A25")), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(wb.numberFormat(QStringLiteral("B25")), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(wb.numberFormat(QStringLiteral("E25")), QStringLiteral("#,##0.00"));
        QCOMPARE(wb.numberFormat(QStringLiteral("H28")), QStringLiteral("#,##0.00"));
        // The letterhead block, the case block at A10, the dates block at E10 and the date cell
        // F21 must each be written as one merged range.
        for (const char *range : {"A1:D8", "A10:D15", "E10:H15", "F21:H21"})
            QVERIFY2(wb.merged.contains(QLatin1String(range)), range);
        // The active cell is the balance in H28.
        QCOMPARE(wb.selection, QStringLiteral("H28"));
    }

    // A figure wider than its column would show as "####": the column takes its width, the
    // others keep theirs; a rate shows every place it has.
    void wideFiguresWidenTheirColumns_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("widened"); // the column; "" none
        // The width must be strictly greater than this count. "1002.06" has 7 characters.
        // "1000000000000" under #,##0.00 shows as "1,000,000,000,000.00", which is 20 characters.
        QTest::addColumn<int>("characters");  // its figure's
        QTest::newRow("usual figures") << "3.14" << "1500" << "" << 0;
        QTest::newRow("a rate over a thousand") << "1002.06" << "1500" << "F" << 7;
        QTest::newRow("a rate of many places") << "-12.123456789012" << "1500" << "F" << 16;
        QTest::newRow("an amount in thousands of billions") << "3.14" << "1000000000000" << "E" << 20;
    }

    void wideFiguresWidenTheirColumns()
    {
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        QFETCH(QString, widened);
        QFETCH(int, characters);
        ResultTables t = threeLines();
        // Both values are parsed from text into Decimal, so every digit of the rate reaches the
        // export. The amount goes into row 25's E column.
        t.detail[1].taux = Decimal(rate.toLatin1().constData());
        t.detail[1].montant = Decimal(amount.toLatin1().constData());
        const Workbook wb = write(t);
        const Workbook usual = write(threeLines());
        // Each column from A to H other than the widened one must keep the width it has in a
        // workbook written from unchanged threeLines. When widened is "", no column matches.
        for (const QChar column : QStringLiteral("ABCDEFGH")) {
            if (column == widened)
                QVERIFY2(wb.columnWidths.value(column) > characters, qPrintable(column));
            else
                QCOMPARE(wb.columnWidths.value(column), usual.columnWidths.value(column));
        }
        QCOMPARE(wb.value(QStringLiteral("F25")), rate);
        // The format always shows two places and up to twelve more, enough for the twelve decimals
        // of -12.123456789012.
        QCOMPARE(wb.numberFormat(QStringLiteral("F25")), QStringLiteral("0.00##########"));
    }

    void pacificFrancWholeUnits()
    {
        ResultTables t = threeLines();
        // With monnaie set to 1, amounts and the interest total are expected in whole units, and
        // the case block shows the initial amount without decimals.
        t.global.monnaie = 1;
        t.global.montant = moratix::test::dec(150000.0);
        const Workbook wb = write(t);
        QCOMPARE(wb.numberFormat(QStringLiteral("E25")), QStringLiteral("#,##0"));
        QCOMPARE(wb.numberFormat(QStringLiteral("H29")), QStringLiteral("#,##0"));
        QVERIFY(wb.value(QStringLiteral("A10")).contains(QStringLiteral("Montant Initial : 150000 XPF\n")));
    }

    void emptyStatement()
    {
        ResultTables t;
        t.global = sampleGlobal();
        const Workbook wb = write(t);
        // With no detail lines, row 24 stays empty, and the balance and interest total move up to
        // rows 25 and 26.
        QCOMPARE(wb.value(QStringLiteral("H25")), QStringLiteral("1022.34"));
        QCOMPARE(wb.value(QStringLiteral("H26")), QStringLiteral("22.34"));
        for (const char *a : {"A24", "C24", "H24", "H27", "H28"})
            QVERIFY2(wb.value(QLatin1String(a)).isEmpty(), a);
        // The heading row 23 is still written over an empty table.
        QCOMPARE(wb.value(QStringLiteral("C23")), QStringLiteral("Libellé"));
    }

    void letterhead()
    {
        const Workbook wb = write(threeLines(), true);
        // A1 is one rich string with one run per letterhead line. Each run ends with a newline, so
        // the cell's text ends with one too.
        const auto &runs = wb.cells.value(QStringLiteral("A1")).runs;
        QCOMPARE(wb.value(QStringLiteral("A1")),
                 QStringLiteral("Cabinet Lefèvre\n12 rue des Lices\nBâtiment B\n49100 Angers\n"
                                "Téléphone : 02 41 00 00 00\nFax           : 02 41 00 00 01\n"
                                "contact@lefevre.fr\n"));
        QCOMPARE(runs.size(), std::size_t(7));
        // The bold name and the two address lines are set at size 11. The town, phone, fax and
        // email lines are set at 10.
        const double sizes[] = {11, 11, 11, 10, 10, 10, 10};
        for (std::size_t i = 0; i < runs.size(); ++i) {
            QCOMPARE(runs[i].font, QStringLiteral("Tahoma"));
            QCOMPARE(runs[i].size, sizes[i]);
            QCOMPARE(runs[i].bold, i == 0);
        }
    }

    void noLetterhead()
    {
        const Workbook wb = write(threeLines(), false);
        QVERIFY(wb.value(QStringLiteral("A1")).isEmpty());
        // The A1:D8 merge is kept even when the block is blank, so the layout below does not move.
        QVERIFY(wb.merged.contains(QStringLiteral("A1:D8")));
        for (const CellValue &c : wb.cells)
            QVERIFY2(!c.text.contains(QStringLiteral("Lefèvre")), qPrintable(c.text));
    }

    void noLetterheadBeforeTheFirmIsNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the hint of a new installation") << "Remplacer par votre nom";
        // Spaces around the hint are ignored, so it still counts as no name.
        QTest::newRow("the hint between blanks") << " Remplacer par votre nom  ";
        QTest::newRow("an emptied name") << "";
    }

    // The address is typed, the name is not: the block stays blank as without a letterhead.
    void noLetterheadBeforeTheFirmIsNamed()
    {
        QFETCH(QString, name);
        ResultTables t = threeLines();
        t.global.nom = name;
        // The address fields stay set here, so finding "Lices" anywhere would mean the letterhead
        // was written without a name.
        const Workbook wb = write(t, true);
        QVERIFY2(wb.value(QStringLiteral("A1")).isEmpty(), qPrintable(wb.value(QStringLiteral("A1"))));
        QVERIFY(wb.merged.contains(QStringLiteral("A1:D8")));
        for (const CellValue &c : wb.cells)
            QVERIFY2(!c.text.contains(QStringLiteral("Remplacer")) && !c.text.contains(QStringLiteral("Lices")),
                     qPrintable(c.text));
    }

    void caseBlock()
    {
        const Workbook wb = write(threeLines());
        const auto &runs = wb.cells.value(QStringLiteral("A10")).runs;
        // Captions and values alternate, with each value ending its line. The amount comes from
        // global.montant and is written with a decimal comma and the euro sign.
        const QStringList texts{QStringLiteral("Dossier : "),
                                QStringLiteral("Durand c/ Martin\n"),
                                QStringLiteral("Montant Initial : "),
                                QStringLiteral("1500,00 €\n"),
                                QStringLiteral("Anatocisme : "),
                                QStringLiteral("Oui\n"),
                                QStringLiteral("Affectation des versements\nen priorité aux intérêts : "),
                                QStringLiteral("Non")};
        QCOMPARE(runs.size(), std::size_t(texts.size()));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            QCOMPARE(runs[i].text, texts[int(i)]);
            QCOMPARE(runs[i].font, QStringLiteral("Tahoma"));
            QCOMPARE(runs[i].size, 10.0);
            // Odd indexes are the values, so they are bold.
            QCOMPARE(runs[i].bold, i % 2 == 1); // the values, not their captions
        }
    }

    void datesBlock_data()
    {
        QTest::addColumn<QString>("judgment");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("expected");

        const QString start = QStringLiteral("Date de début de calcul : 01/01/2021\n");
        const QString due = QStringLiteral("Date d'échéance  : 31/12/2021");
        const QString judgmentLine = QStringLiteral("Date du jugement : 15/03/2021\n");
        const QString applicationLine = QStringLiteral("Date d'application du jugement : 15/05/2021\n");
        // A missing judgment date becomes a line of 19 spaces and a missing application date a
        // line of 30, so the block keeps its four lines.
        const QString blanks19 = QString(19, QLatin1Char(' ')) + QLatin1Char('\n');
        const QString blanks30 = QString(30, QLatin1Char(' ')) + QLatin1Char('\n');

        QTest::newRow("both dates") << "15/03/2021" << "15/05/2021" << "31/12/2021"
                                    << judgmentLine + applicationLine + start + due;
        QTest::newRow("no judgment date") << "" << "15/05/2021" << "31/12/2021"
                                          << blanks19 + applicationLine + start + due;
        QTest::newRow("no dates of judgment") << "" << "" << "31/12/2021" << blanks19 + blanks30 + start + due;
        // An empty last value must not cost the whole block.
        QTest::newRow("no due date") << "15/03/2021" << "15/05/2021" << ""
                                     << judgmentLine + applicationLine + start
                + QStringLiteral("Date d'échéance  : ");
    }

    void datesBlock()
    {
        QFETCH(QString, judgment);
        QFETCH(QString, application);
        QFETCH(QString, due);
        QFETCH(QString, expected);
        ResultTables t = threeLines();
        t.global.dateJugement = judgment;
        t.global.dateApplication = application;
        t.global.dateEcheance = due;
        const Workbook wb = write(t);
        QCOMPARE(wb.value(QStringLiteral("E10")), expected);
        // Every run of the block, caption or value, uses Tahoma.
        for (const TextRun &r : wb.cells.value(QStringLiteral("E10")).runs)
            QCOMPARE(r.font, QStringLiteral("Tahoma"));
    }

    // Below the totals (rows 28 and 29) and one empty row.
    void termsAndNotesUnderTheTable_data()
    {
        QTest::addColumn<bool>("withTerms");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty row after the totals") << true << "A30" << "";
        QTest::newRow("rate table") << true << "A31" << "Table des taux : Taux de l'intérêt légal (particuliers)";
        // The majoration line shows majorationPoints with a decimal comma and a plus sign,
        // followed by its date.
        QTest::newRow("majoration") << true << "A32" << "Majoration : +5,00 % à partir du 16/07/2021";
        QTest::newRow("capitalisation")
            << true << "A33" << "Capitalisation des intérêts : au 31 décembre, la première le 31/12/2021";
        // tauxVerifies is written before notesTaux, one row each.
        QTest::newRow("how fresh the rates are, first of the notes")
            << true << "A34" << "Taux vérifiés le 13/12/2026 (taux légal : 1er semestre 2026)";
        QTest::newRow("rate note") << true << "A35"
                                   << "Aucun taux avant le 01/01/2021 dans la table : le taux de 4,00 % est appliqué "
                                      "du 01/06/2020 au 31/12/2020.";
        QTest::newRow("nothing after the note") << true << "A36" << "";
        // threeLines has none of these fields, so the export writes nothing below the totals.
        QTest::newRow("a result of an older database: nothing below the totals") << false << "A31" << "";
    }

    void termsAndNotesUnderTheTable()
    {
        QFETCH(bool, withTerms);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        const Workbook wb = write(withTerms ? withTermsAndNotes() : threeLines());
        QCOMPARE(wb.value(address), expected);
        // Each written line is merged across A to H of its own row. For example, address "A31"
        // must appear as the merge "A31:H31".
        if (withTerms && !expected.isEmpty())
            QVERIFY2(wb.merged.contains(address + QStringLiteral(":H") + address.mid(1)), qPrintable(address));
    }

    // Writing with no detail over an earlier workbook must give the empty statement's layout, with
    // the balance in H25. Only Temp.xlsx may remain in the directory, so no other file is left
    // beside it.
    void replacesAnEarlierWorkbook()
    {
        const QString path = dir.filePath(QStringLiteral("Temp.xlsx"));
        QVERIFY(writeStatementWorkbook(path, threeLines(), true, kToday));
        ResultTables t;
        t.global = sampleGlobal();
        QVERIFY(writeStatementWorkbook(path, t, true, kToday));
        QCOMPARE(readWorkbook(path).value(QStringLiteral("H25")), QStringLiteral("1022.34"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Temp.xlsx")});
    }

    void failures_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("read-only folder") << "readonly";
        QTest::newRow("target is a folder") << "folder";
    }

    void failures()
    {
        QFETCH(QString, setup);
        // Each data row gets its own directory, so a failed setup cannot affect the shared dir.
        QTemporaryDir base;
        QString folder = base.filePath(QStringLiteral("Moratix_Donnees"));
        QString path = folder + QStringLiteral("/Temp.xlsx");
        if (setup == QLatin1String("readonly")) {
            // Permission bits do not stop root, so the read-only case could not fail.
            if (::geteuid() == 0)
                QSKIP("root writes into read-only folders");
            QVERIFY(QDir().mkpath(folder));
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            // The folder becomes read and search only, while the old Temp.xlsx inside it holds
            // "old".
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        } else if (setup == QLatin1String("folder")) {
            // A folder named Temp.xlsx, with something inside, sits where the file should go.
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        }

        QString error;
        // Every setup must fail and return an error that starts with the expected French prefix.
        QVERIFY(!writeStatementWorkbook(path, threeLines(), true, kToday, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Impossible d'écrire le classeur : ")), qPrintable(error));

        if (setup == QLatin1String("readonly")) {
            // Write permission is given back so the old file can be checked and QTemporaryDir can
            // remove the folder when base goes out of scope.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            // A failed write must leave the existing workbook as it was.
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
        // Hidden entries are listed as well, so any file left behind by the failed write would
        // show. In the missing case, the folder must not have been created.
        const QStringList left = QDir(setup == QLatin1String("missing") ? base.path() : folder)
                                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QStringList expected = setup == QLatin1String("missing") ? QStringList{}
                                                                       : QStringList{QStringLiteral("Temp.xlsx")};
        QCOMPARE(left, expected);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "test_spreadsheet.moc"

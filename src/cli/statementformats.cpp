/*
 * Turns a computed Statement into a plain-text report, a JSON document or a semicolon-separated
 * CSV, each returned as UTF-8 bytes. The text output lays out the StatementDocument built from the
 * global row, the detail rows and the layout. The JSON and CSV outputs instead walk the result
 * column lists and pass each column's value through a per-format visitor. When the case was
 * computed up to another day, the terms of that cut and the payments it left out are added to all
 * three outputs. statementAsJson builds its object with a fresh ExactJsonNumbers and lets that
 * same object write the document, so the figures it made keep their exact digits.
 */
#include "statementformats.h"

#include "csvfield.h"

#include "core/calc/currencyfacts.h"
#include "core/common/numbermasks.h"
#include "core/statement/resultcolumns.h"
#include "core/statement/statementdocument.h"
#include "core/statement/statementterms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace moratix::cli {

namespace {

// A missing date becomes an empty string in both the JSON and the CSV, so the key or field is
// still there.
QString dateOrEmpty(Date d) { return d.isNull() ? QString() : formatDate(d); }

// A text or a day "dd/mm/yyyy" the statement may lack: null rather than "" when it does.
QJsonValue textOrNull(const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

// Gives the label/value pairs that say the statement stops at computedUntil; computedUntilTerms
// makes them from that day and the left-out lines.
std::vector<std::pair<QString, QString>> untilTerms(const Statement &s)
{
    // Each left-out payment is shown as its date, a blank and its amount in the currency's amount
    // mask. With two decimals, 1234.5 gives "1 234,50".
    QStringList leftOut;
    for (const PaymentLine &p : s.paymentsLeftOut)
        leftOut << formatDate(p.date) + QLatin1Char(' ')
                + formatNumber(p.amount, currencyFacts(s.global.monnaie).amountMask);
    return computedUntilTerms(s.computedUntil, leftOut);
}

// A column's value in the JSON: dates as "dd/mm/yyyy" text, figures as exact numbers.
template <typename Row>
QJsonValue jsonValue(const ResultColumn<Row> &column, const Row &row, const ExactJsonNumbers &numbers)
{
    // visitValue calls the overload that matches the column's kind. A nullable text arrives with
    // its text already taken out, so both kinds of text give a JSON string.
    struct Json {
        const ExactJsonNumbers &numbers;
        QJsonValue operator()(const QString &value) const { return value; }
        QJsonValue operator()(const NullableText<Row> &, const QString &value) const { return value; }
        // Figures go through `numbers` rather than a double, so the written JSON keeps the
        // decimal's own digits.
        QJsonValue operator()(const Decimal &value) const { return numbers.number(value); }
        QJsonValue operator()(int value) const { return value; }
        QJsonValue operator()(Date value) const { return dateOrEmpty(value); }
    };
    return visitValue(column, row, Json{numbers});
}

// A column's value in the CSV: a decimal comma, texts quoted where they must be.
template <typename Row>
QString csvValue(const ResultColumn<Row> &column, const Row &row)
{
    struct Csv {
        // csvField quotes a text only where it must. Dates and figures are left bare because, with
        // a decimal comma, they hold no ";".
        QString operator()(const QString &value) const { return csvField(value); }
        QString operator()(const NullableText<Row> &, const QString &value) const { return csvField(value); }
        QString operator()(const Decimal &value) const { return value.toFrench(); }
        QString operator()(int value) const { return QString::number(value); }
        QString operator()(Date value) const { return dateOrEmpty(value); }
    };
    return visitValue(column, row, Csv{});
}

// The interest after the end date: its day, one day's amount, the rate, the capital and the
// first known change of rate (null when none); null when no capital runs on.
QJsonValue runningInterestJson(const GlobalRow &g, const ExactJsonNumbers &numbers)
{
    // The negated test returns null for a capital of zero or below, so "dailyInterestAfter"
    // appears only while capital is still running.
    if (!(g.capitalPosterieur > 0))
        return QJsonValue();
    // This stays a null value when no change date is known, so "rateChange" is always present: it
    // is either null or an object.
    QJsonValue change;
    if (!g.dateChangementTaux.isEmpty())
        change = QJsonObject{{QStringLiteral("date"), g.dateChangementTaux},
                             {QStringLiteral("amount"), numbers.number(g.interetsJournaliersApresChangement)},
                             {QStringLiteral("rate"), numbers.number(g.tauxApresChangement)}};
    // "line" holds the same sentence that the CSV trailer writes under runningInterestCaption,
    // next to the figures it is made from.
    return QJsonObject{{QStringLiteral("date"), g.dateEcheance},
                       {QStringLiteral("amount"), numbers.number(g.interetsJournaliers)},
                       {QStringLiteral("rate"), numbers.number(g.tauxPosterieur)},
                       {QStringLiteral("capital"), numbers.number(g.capitalPosterieur)},
                       {QStringLiteral("rateChange"), change},
                       {QStringLiteral("line"), runningInterestLine(g)}};
}

} // namespace

QByteArray statementAsText(const Statement &s)
{
    const GlobalRow &g = s.global;
    const StatementDocument d = statementDocument(g, s.detail, s.layout);
    QString out;
    // Skips a field whose value is empty, so options and dates that are not set leave no "label :
    // " line behind.
    auto field = [&out](const QString &label, const QString &value) {
        if (!value.isEmpty())
            out += label + QStringLiteral(" : ") + value + QLatin1Char('\n');
    };
    // The order of the fields follows the document: case, dates, options, then the template name,
    // the terms, and the cut-off terms last.
    for (const std::vector<DocumentField> *block : {&d.caseBlock, &d.dateBlock, &d.optionBlock})
        for (const DocumentField &f : *block)
            field(f.caption.on(Medium::Text), f.value.on(Medium::Text));
    field(d.templateName.caption.on(Medium::Text), d.templateName.value.on(Medium::Text));
    for (const auto &[label, value] : d.terms)
        field(label, value);
    for (const auto &[label, value] : untilTerms(s))
        field(label, value);
    out += QLatin1Char('\n');

    // Each heading over its column's width; negative: aligned left.
    constexpr int kWidths[] = {-10, -10, -28, 6, 16, 7, 14, 14};
    QStringList headings;
    for (std::size_t c = 0; c < d.columnHeadings.size(); ++c)
        headings << QStringLiteral("%1").arg(d.columnHeadings[c].on(Medium::Text), kWidths[c]);
    const QString header = headings.join(QLatin1Char(' '));
    // The dashed rule is exactly as long as the joined heading line, blanks included.
    out += header + QLatin1Char('\n') + QString(header.size(), QLatin1Char('-')) + QLatin1Char('\n');
    for (const StatementLine &line : d.lines) {
        QStringList cells;
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            QString text = line.cells[c].textOn(Medium::Text);
            // QString::arg pads but never cuts. The label column is the only one truncated, to 28
            // characters, so a long figure pushes the rest of its row to the right.
            if (c == ColumnLabel)
                text.truncate(-kWidths[c]); // the one text of any length; the figures overflow
            cells << QStringLiteral("%1").arg(text, kWidths[c]);
        }
        out += cells.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
    // Unlike the fields above, the total interest and the balance are written even when their
    // value is empty.
    for (const DocumentField *total : {&d.totalInterest, &d.balance})
        out += total->caption.on(Medium::Text) + QStringLiteral(" : ") + total->value.on(Medium::Text) + QLatin1Char('\n');
    // The notes follow only after a blank line, and only when there are any.
    if (!d.notes.isEmpty())
        out += QLatin1Char('\n') + d.notes.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return out.toUtf8();
}

QByteArray statementAsJson(const Statement &s)
{
    const ExactJsonNumbers numbers;
    return numbers.write(QJsonDocument(statementAsJsonObject(s, numbers)));
}

QJsonObject statementAsJsonObject(const Statement &s, const ExactJsonNumbers &numbers)
{
    const GlobalRow &g = s.global;
    QJsonObject global;
    QJsonObject table;
    // A Terms column goes to "table" and every other column goes to "global". The notes, freshness
    // and running-interest parts are written below under their own keys.
    for (const GlobalColumn &column : globalColumns()) {
        if (column.part == ColumnPart::Notes || column.part == ColumnPart::Freshness
            || column.part == ColumnPart::RunningInterest)
            continue; // the "warnings", one a line, the rates' freshness and the running interest, named below
        (column.part == ColumnPart::Terms ? table : global).insert(column.columnName(), jsonValue(column, g, numbers));
    }
    QJsonArray detail;
    // Each detail row becomes one object carrying every detail column, so the keys are the same on
    // every line.
    for (const DetailRow &r : s.detail) {
        QJsonObject line;
        for (const DetailColumn &column : detailColumns())
            line.insert(column.columnName(), jsonValue(column, r, numbers));
        detail.append(line);
    }
    QJsonObject root{{QStringLiteral("template"), storedLayoutName(s.layout)},
                     {QStringLiteral("global"), global},
                     {QStringLiteral("table"), table},
                     {QStringLiteral("detail"), detail},
                     {QStringLiteral("warnings"), QJsonArray::fromStringList(rateNoteLines(g))},
                     {QStringLiteral("ratesCheckedOn"), textOrNull(g.dateVerificationTaux)},
                     {QStringLiteral("newestRateDate"), textOrNull(g.dateDernierTaux)},
                     {QStringLiteral("ratesFreshness"), textOrNull(g.tauxVerifies)},
                     {QStringLiteral("dailyInterestAfter"), runningInterestJson(g, numbers)}};
    // Both keys appear only when the statement was cut at another day. "paymentsNotCounted" is
    // then an empty array if nothing fell after that day. Its amounts are exact numbers, not the
    // masked text used in the text output.
    if (!s.computedUntil.isEmpty()) {
        root.insert(QStringLiteral("computedUntil"), s.computedUntil);
        QJsonArray leftOut;
        for (const PaymentLine &p : s.paymentsLeftOut)
            leftOut.append(QJsonObject{{QStringLiteral("date"), formatDate(p.date)},
                                       {QStringLiteral("amount"), numbers.number(p.amount)}});
        root.insert(QStringLiteral("paymentsNotCounted"), leftOut);
    }
    return root;
}

QByteArray statementAsCsv(const Statement &s)
{
    QStringList header;
    for (const DetailColumn &column : detailColumns())
        header << column.columnName();
    // The line ends are written as CR LF here, on every system, rather than left to the output
    // stream.
    QString out = header.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (const DetailRow &r : s.detail) {
        QStringList fields;
        for (const DetailColumn &column : detailColumns())
            fields << csvValue(column, r);
        out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    // Each trailer line is a "label;value" pair, in this order: terms, cut-off terms, rate
    // freshness, each rate note, and the running interest.
    QStringList trailer;
    for (const auto &[label, value] : statementTerms(s.global))
        trailer << csvField(label) + QLatin1Char(';') + csvField(value);
    for (const auto &[label, value] : untilTerms(s))
        trailer << csvField(label) + QLatin1Char(';') + csvField(value);
    if (!s.global.tauxVerifies.isEmpty())
        trailer << csvField(ratesFreshnessCaption()) + QLatin1Char(';') + csvField(s.global.tauxVerifies);
    // Every rate note gets its own line under the same caption.
    for (const QString &note : rateNoteLines(s.global))
        trailer << rateNoteCaption() + QLatin1Char(';') + csvField(note);
    if (const QString running = runningInterestLine(s.global); !running.isEmpty())
        trailer << csvField(runningInterestCaption()) + QLatin1Char(';') + csvField(running);
    // The blank separating line and the trailer are written only when there is a trailer, so
    // otherwise the file ends at the last statement row.
    if (!trailer.isEmpty())
        out += QStringLiteral("\r\n") + trailer.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return out.toUtf8();
}

} // namespace moratix::cli

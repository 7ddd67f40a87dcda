#include "statementformats.h"

#include "csvfield.h"

#include "calc/currencyamountmask.h"
#include "common/numbermasks.h"
#include "output/resultcolumns.h"
#include "output/statementdocument.h"
#include "output/statementterms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace moratix::cli {

namespace {

QString dateOrEmpty(Date d) { return d.isNull() ? QString() : formatDate(d); }

QString amount(const Decimal &value, const GlobalRow &g) { return formatNumber(value, amountMask(g.monnaie)); }

// What a statement computed up to another day than the case's end date says of it.
std::vector<std::pair<QString, QString>> untilTerms(const Statement &s)
{
    std::vector<std::pair<QString, QString>> terms;
    if (s.computedUntil.isEmpty())
        return terms;
    terms.emplace_back(QStringLiteral("Décompte arrêté au"), s.computedUntil);
    QStringList leftOut;
    for (const PaymentLine &p : s.paymentsLeftOut)
        leftOut << formatDate(p.date) + QLatin1Char(' ') + amount(p.amount, s.global);
    if (!leftOut.isEmpty())
        terms.emplace_back(QStringLiteral("Versements postérieurs non comptés"), leftOut.join(QStringLiteral(" ; ")));
    return terms;
}

// A column's value in the JSON: dates as "dd/mm/yyyy" text, figures as exact numbers.
template <typename Row>
QJsonValue jsonValue(const ResultColumn<Row> &column, const Row &row, const ExactJsonNumbers &numbers)
{
    struct Json {
        const ExactJsonNumbers &numbers;
        QJsonValue operator()(const QString &value) const { return value; }
        QJsonValue operator()(const NullableText<Row> &, const QString &value) const { return value; }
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
        QString operator()(const QString &value) const { return csvField(value); }
        QString operator()(const NullableText<Row> &, const QString &value) const { return csvField(value); }
        QString operator()(const Decimal &value) const { return value.toFrench(); }
        QString operator()(int value) const { return QString::number(value); }
        QString operator()(Date value) const { return dateOrEmpty(value); }
    };
    return visitValue(column, row, Csv{});
}

} // namespace

QByteArray statementAsText(const Statement &s)
{
    const GlobalRow &g = s.global;
    const StatementDocument d = statementDocument(g, s.layout);
    QString out;
    auto field = [&out](const QString &label, const QString &value) {
        if (!value.isEmpty())
            out += label + QStringLiteral(" : ") + value + QLatin1Char('\n');
    };
    for (const std::vector<DocumentField> *block : {&d.caseBlock, &d.dateBlock, &d.optionBlock})
        for (const DocumentField &f : *block)
            field(f.caption.on(Medium::Text), f.value.on(Medium::Text));
    field(QStringLiteral("Modèle"), storedLayoutName(s.layout));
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
    out += header + QLatin1Char('\n') + QString(header.size(), QLatin1Char('-')) + QLatin1Char('\n');
    for (const DetailRow &r : s.detail) {
        out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(formatDate(r.dateDebut), -10)
                   .arg(dateOrEmpty(r.dateFin), -10)
                   .arg(r.libelle.left(28), -28)
                   .arg(r.jours == 0 ? QString() : QString::number(r.jours), 6)
                   .arg(amount(r.montant, g), 16)
                   .arg(r.taux.isZero() ? QString() : formatRate(r.taux), 7)
                   .arg(amount(r.interets, g), 14)
                   .arg(showsCumulativeInterest(r) ? amount(r.cumulInterets, g) : QString(), 14);
    }
    out += QLatin1Char('\n');
    for (const DocumentField *total : {&d.totalInterest, &d.balance})
        out += total->caption.on(Medium::Text) + QStringLiteral(" : ") + total->value.on(Medium::Text) + QLatin1Char('\n');
    if (!d.rateNotes.isEmpty())
        out += QLatin1Char('\n') + d.rateNotes.join(QLatin1Char('\n')) + QLatin1Char('\n');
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
    for (const GlobalColumn &column : globalColumns()) {
        if (column.part == ColumnPart::Notes)
            continue; // the "warnings", one a line
        (column.part == ColumnPart::Terms ? table : global).insert(column.columnName(), jsonValue(column, g, numbers));
    }
    QJsonArray detail;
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
                     {QStringLiteral("warnings"), QJsonArray::fromStringList(rateNoteLines(g))}};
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
    QString out = header.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (const DetailRow &r : s.detail) {
        QStringList fields;
        for (const DetailColumn &column : detailColumns())
            fields << csvValue(column, r);
        out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    QStringList trailer;
    for (const auto &[label, value] : statementTerms(s.global))
        trailer << csvField(label) + QLatin1Char(';') + csvField(value);
    for (const auto &[label, value] : untilTerms(s))
        trailer << csvField(label) + QLatin1Char(';') + csvField(value);
    for (const QString &note : rateNoteLines(s.global))
        trailer << QStringLiteral("Attention;") + csvField(note);
    if (!trailer.isEmpty())
        out += QStringLiteral("\r\n") + trailer.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return out.toUtf8();
}

} // namespace moratix::cli

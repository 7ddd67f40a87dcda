#include "statementformats.h"

#include "csvfield.h"

#include "calc/currencyamountmask.h"
#include "common/numbermasks.h"
#include "output/resultcolumns.h"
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
    if (s.paymentsLeftOut > 0)
        terms.emplace_back(QStringLiteral("Versements postérieurs non comptés"), QString::number(s.paymentsLeftOut));
    return terms;
}

// A figure as a JSON number: the double nearest to it, which JSON writes in its shortest
// form, the decimal itself ("Taux": 7.11).
QJsonValue jsonNumber(const Decimal &value) { return value.toDouble(); }

// A column's value in the JSON: dates as "dd/mm/yyyy" text, figures as numbers.
template <typename Row>
QJsonValue jsonValue(const ResultColumn<Row> &column, const Row &row)
{
    struct Json {
        QJsonValue operator()(const QString &value) const { return value; }
        QJsonValue operator()(const NullableText<Row> &, const QString &value) const { return value; }
        QJsonValue operator()(const Decimal &value) const { return jsonNumber(value); }
        QJsonValue operator()(int value) const { return value; }
        QJsonValue operator()(Date value) const { return dateOrEmpty(value); }
    };
    return visitValue(column, row, Json{});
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
    QString out;
    auto field = [&out](const QString &label, const QString &value) {
        if (!value.isEmpty())
            out += label + QStringLiteral(" : ") + value + QLatin1Char('\n');
    };
    field(QStringLiteral("Dossier"), g.nomDossier);
    field(QStringLiteral("Montant initial"), amount(g.montant, g));
    field(QStringLiteral("Date du jugement"), g.dateJugement);
    field(QStringLiteral("Date d'application du jugement"), g.dateApplication);
    field(QStringLiteral("Date de début du calcul"), g.dateDebutCalcul);
    field(QStringLiteral("Date d'échéance"), g.dateEcheance);
    field(QStringLiteral("Anatocisme"), g.anatocisme);
    field(QStringLiteral("Affectation des versements aux intérêts"), g.affectation);
    field(QStringLiteral("Modèle"), storedLayoutName(s.layout));
    for (const auto &[label, value] : statementTerms(g))
        field(label, value);
    for (const auto &[label, value] : untilTerms(s))
        field(label, value);
    out += QLatin1Char('\n');

    const QString header = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                               .arg(QStringLiteral("Début"), -10)
                               .arg(QStringLiteral("Fin"), -10)
                               .arg(QStringLiteral("Libellé"), -28)
                               .arg(QStringLiteral("Jours"), 6)
                               .arg(QStringLiteral("Montant"), 16)
                               .arg(QStringLiteral("Taux"), 7)
                               .arg(QStringLiteral("Intérêts"), 14)
                               .arg(QStringLiteral("Cumul"), 14);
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
    out += QStringLiteral("Total des intérêts : ") + amount(g.cumulInterets, g) + QLatin1Char('\n');
    out += QStringLiteral("Solde : ") + amount(g.solde, g) + QLatin1Char('\n');
    const QStringList notes = rateNoteLines(g);
    if (!notes.isEmpty())
        out += QLatin1Char('\n') + notes.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return out.toUtf8();
}

QByteArray statementAsJson(const Statement &s)
{
    const GlobalRow &g = s.global;
    QJsonObject global;
    QJsonObject table;
    for (const GlobalColumn &column : globalColumns()) {
        if (column.part == ColumnPart::Notes)
            continue; // the "warnings", one a line
        (column.part == ColumnPart::Terms ? table : global).insert(column.columnName(), jsonValue(column, g));
    }
    QJsonArray detail;
    for (const DetailRow &r : s.detail) {
        QJsonObject line;
        for (const DetailColumn &column : detailColumns())
            line.insert(column.columnName(), jsonValue(column, r));
        detail.append(line);
    }
    QJsonObject root{{QStringLiteral("template"), storedLayoutName(s.layout)},
                     {QStringLiteral("global"), global},
                     {QStringLiteral("table"), table},
                     {QStringLiteral("detail"), detail},
                     {QStringLiteral("warnings"), QJsonArray::fromStringList(rateNoteLines(g))}};
    if (!s.computedUntil.isEmpty()) {
        root.insert(QStringLiteral("computedUntil"), s.computedUntil);
        root.insert(QStringLiteral("paymentsNotCounted"), s.paymentsLeftOut);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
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

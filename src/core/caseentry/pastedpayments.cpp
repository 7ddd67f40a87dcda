#include "pastedpayments.h"

#include "core/common/amountentryrule.h"
#include "core/common/datevalidity.h"
#include "core/common/textexcerpt.h"

#include <QRegularExpression>

namespace moratix {

namespace {

// How a refused line is named in the list the user reads.
QString refusal(int lineNumber, const QString &reason, const QString &text)
{
    return QStringLiteral("Ligne %1 : %2 « %3 »").arg(lineNumber).arg(reason, textExcerpt(text.trimmed()));
}

// A header's name without case, accents or surrounding blanks: "Libellé" and "LIBELLE" are
// the same column.
QString looseName(const QString &text)
{
    QString out;
    for (const QChar c : text.trimmed().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    return out;
}

struct Columns {
    int date = 0;
    int amount = 1;
    int label = 2;
    int debit = -1;
    int credit = -1;
    bool labelTakesTheRest = true;
};

// The columns a first line names, or nothing when it names no date and no amount: then it is
// a payment like the others.
std::optional<Columns> headerColumns(const QStringList &fields)
{
    Columns found{-1, -1, -1, -1, -1, false};
    for (int i = 0; i < fields.size(); ++i) {
        const QString name = looseName(fields[i]);
        // A bank names "Date opération" and "Date valeur": the first date is the payment's.
        if (name.startsWith(QLatin1String("date")) && found.date < 0)
            found.date = i;
        else if (name.startsWith(QLatin1String("montant")) && found.amount < 0)
            found.amount = i;
        else if (name.startsWith(QLatin1String("libelle")) && found.label < 0)
            found.label = i;
        else if (name.startsWith(QLatin1String("debit")) && found.debit < 0)
            found.debit = i;
        else if (name.startsWith(QLatin1String("credit")) && found.credit < 0)
            found.credit = i;
    }
    const bool bankForm = found.debit >= 0 && found.credit >= 0;
    if (found.date < 0 || (found.amount < 0 && !bankForm))
        return std::nullopt;
    if (found.amount >= 0)
        found.debit = found.credit = -1;
    return found;
}

// A pasted date: the French forms the cells read, or a spreadsheet's year first.
std::optional<Date> pastedDate(const QString &text)
{
    static const QRegularExpression yearFirst(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    QString dayFirst = text;
    const QRegularExpressionMatch m = yearFirst.match(text);
    if (m.hasMatch())
        dayFirst = m.captured(3) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') + m.captured(1);
    if (!isValidDate(dayFirst))
        return std::nullopt;
    return parseDate(dayFirst);
}

enum class AmountReading { Read, Unreadable, Ambiguous };

// A pasted amount: blanks between the thousands, an optional currency name, and either a
// comma or a point for the decimals. When both come, the last is the decimal separator and
// the other marks the thousands ("1.234,56", "1,234.56"). A lone point before three digits
// ("1.234") could be either and is refused rather than guessed.
AmountReading pastedAmount(const QString &text, Decimal &value)
{
    QString s = text.trimmed();
    for (const QString &currency : {QStringLiteral("€"), QStringLiteral("EUR")})
        if (s.endsWith(currency, Qt::CaseInsensitive))
            s.chop(currency.size());
    s.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}\\x{202F}]")));
    static const QRegularExpression shape(QStringLiteral("^[-+]?\\d[\\d.,]*$"));
    if (!shape.match(s).hasMatch() || s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char(',')))
        return AmountReading::Unreadable;

    const int lastComma = s.lastIndexOf(QLatin1Char(','));
    const int lastPoint = s.lastIndexOf(QLatin1Char('.'));
    QChar thousands;
    int decimalAt = -1;
    if (lastComma >= 0 && lastPoint >= 0) {
        decimalAt = std::max(lastComma, lastPoint);
        thousands = s.at(std::min(lastComma, lastPoint));
    } else if (lastComma >= 0 || lastPoint >= 0) {
        const QChar sep = lastComma >= 0 ? QLatin1Char(',') : QLatin1Char('.');
        if (s.count(sep) > 1)
            thousands = sep;
        else {
            // "1.234" could mark the thousands as well as the decimals; "0.123" and "1234.567"
            // cannot.
            static const QRegularExpression thousandsLike(QStringLiteral("^[-+]?[1-9]\\d{0,2}\\.\\d{3}$"));
            if (sep == QLatin1Char('.') && thousandsLike.match(s).hasMatch())
                return AmountReading::Ambiguous;
            decimalAt = s.indexOf(sep);
        }
    }

    QString whole = decimalAt >= 0 ? s.left(decimalAt) : s;
    const QString decimals = decimalAt >= 0 ? s.mid(decimalAt + 1) : QString();
    if (decimals.contains(QLatin1Char(',')) || decimals.contains(QLatin1Char('.')))
        return AmountReading::Unreadable;
    if (!thousands.isNull()) {
        // Thousands marks stand every three digits, or they are no thousands marks.
        static const QRegularExpression grouped(QStringLiteral("^[-+]?\\d{1,3}(X\\d{3})+$"));
        QString marked = whole;
        marked.replace(thousands, QLatin1Char('X'));
        if (!grouped.match(marked).hasMatch())
            return AmountReading::Unreadable;
        whole.remove(thousands);
    }
    const QString plain = decimals.isEmpty() ? whole : whole + QLatin1Char(',') + decimals;
    const AmountEntry entry = AmountEntryRule::paymentCell().check(plain);
    if (entry.verdict != AmountEntry::Verdict::Accepted)
        return AmountReading::Unreadable;
    value = entry.value;
    return AmountReading::Read;
}

// The lines that hold something, each with its number in the text.
QStringList filledRows(const QString &text, QList<int> *numbers)
{
    const QStringList rows = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QStringList kept;
    for (int i = 0; i < rows.size(); ++i)
        if (!rows[i].trimmed().isEmpty()) {
            kept << rows[i];
            if (numbers)
                *numbers << i + 1;
        }
    return kept;
}

QString field(const QStringList &fields, int i)
{
    return i >= 0 && i < fields.size() ? fields[i].trimmed() : QString();
}

// The amount of a line, or why it has none.
std::optional<Decimal> lineAmount(const QString &line, const QStringList &fields, const Columns &columns,
                                  int number, QStringList &refusals)
{
    QString text = field(fields, columns.amount);
    bool payment = false;
    if (columns.debit >= 0) {
        const QString debit = field(fields, columns.debit);
        const QString credit = field(fields, columns.credit);
        if (debit.isEmpty() == credit.isEmpty()) {
            refusals << refusal(number,
                                debit.isEmpty() ? QStringLiteral("ni débit ni crédit")
                                                : QStringLiteral("débit et crédit à la fois"),
                                line);
            return std::nullopt;
        }
        payment = !debit.isEmpty();
        text = payment ? debit : credit;
    }
    if (text.isEmpty()) {
        refusals << refusal(number, QStringLiteral("montant manquant"), line);
        return std::nullopt;
    }
    Decimal value;
    switch (pastedAmount(text, value)) {
    case AmountReading::Unreadable:
        refusals << refusal(number, QStringLiteral("montant illisible"), text);
        return std::nullopt;
    case AmountReading::Ambiguous:
        refusals << refusal(number,
                            QStringLiteral("montant ambigu (point des milliers ou des décimales ?)"), text);
        return std::nullopt;
    case AmountReading::Read:
        break;
    }
    if (value.isZero()) {
        refusals << refusal(number, QStringLiteral("montant nul"), text);
        return std::nullopt;
    }
    // A bank writes its debits with or without their sign: the column says which way it goes.
    if (columns.debit >= 0)
        value = payment == (value < 0) ? value : -value;
    return value;
}

} // namespace

PastedPayments readPastedPayments(const QString &text, int room, std::optional<PasteDateBounds> bounds,
                                  PaymentsOrigin origin)
{
    const QString source = origin == PaymentsOrigin::File ? QStringLiteral("Le fichier") : QStringLiteral("Le texte collé");
    PastedPayments result;
    QList<int> numbers;
    QStringList kept = filledRows(text, &numbers);
    if (kept.isEmpty()) {
        result.refusals << source + QStringLiteral(" ne contient aucun versement.");
        return result;
    }

    const QChar separator = kept.first().contains(QLatin1Char('\t')) ? QLatin1Char('\t')
                            : kept.first().contains(QLatin1Char(';')) ? QLatin1Char(';')
                                                                       : QChar();
    if (separator.isNull()) {
        result.refusals << refusal(numbers.first(), QStringLiteral("ni tabulation ni point-virgule entre les colonnes"),
                                   kept.first());
        return result;
    }

    Columns columns;
    if (const std::optional<Columns> named = headerColumns(kept.first().split(separator))) {
        columns = *named;
        kept.removeFirst();
        numbers.removeFirst();
        if (kept.isEmpty()) {
            result.refusals << source + QStringLiteral(" ne contient que la ligne des titres de colonnes.");
            return result;
        }
    }
    if (kept.size() > room) {
        result.refusals << source
                + QStringLiteral(" compte %1 versements : la grille ne peut plus en recevoir que %2 (950 lignes au plus).")
                      .arg(kept.size())
                      .arg(room);
        return result;
    }

    std::vector<PaymentLine> lines;
    for (int i = 0; i < kept.size(); ++i) {
        const int number = numbers[i];
        const QStringList fields = kept[i].split(separator);
        PaymentLine line;
        const QString dateText = field(fields, columns.date);
        const std::optional<Date> date = pastedDate(dateText);
        if (!date) {
            result.refusals << refusal(number, QStringLiteral("date illisible"), dateText);
        } else if (bounds && (*date < bounds->first || *date > bounds->last)) {
            result.refusals << refusal(number, QStringLiteral("date hors des dates du calcul"), dateText);
        } else {
            line.date = *date;
        }
        const std::optional<Decimal> amount = lineAmount(kept[i], fields, columns, number, result.refusals);
        if (amount)
            line.amount = *amount;
        // Without a header a label may hold the separator itself: the rest of the line is its.
        line.label = columns.labelTakesTheRest ? fields.mid(columns.label).join(separator).trimmed()
                                               : field(fields, columns.label);
        lines.push_back(line);
    }
    if (result.accepted())
        result.lines = std::move(lines);
    return result;
}

bool looksLikePayments(const QString &text)
{
    const QStringList rows = filledRows(text, nullptr);
    if (rows.size() != 1)
        return rows.size() > 1;
    // The shape of a date, read or not: a mistyped day is still a payment to refuse, by line.
    static const QRegularExpression dated(QStringLiteral("^\\s*\\d{1,4}[/.-]\\d{1,2}[/.-]\\d{1,4}\\s*[\t;]"));
    return dated.match(rows.first()).hasMatch();
}

QString refusedPaymentsMessage(const QString &intro, const QStringList &refusals, int shown)
{
    // One line left over takes no more room than the count that would stand for it.
    if (shown < 0 || refusals.size() <= shown + 1)
        return intro + QLatin1Char('\n') + refusals.join(QLatin1Char('\n'));
    return intro + QLatin1Char('\n') + refusals.mid(0, shown).join(QLatin1Char('\n'))
        + QStringLiteral("\n… et %1 autres lignes refusées.").arg(refusals.size() - shown);
}

QString pastedPaymentLine(const QString &date, const QString &amount, const QString &label)
{
    return date + QLatin1Char('\t') + amount.trimmed() + QLatin1Char('\t') + label;
}

} // namespace moratix

#include "casejsonreader.h"

#include "casejsonkeys.h"
#include "casejsonscan.h"
#include "ratetablename.h"

#include "core/calc/majorationdate.h"
#include "core/common/date.h"
#include "core/common/decimal.h"
#include "core/common/numberparse.h"
#include "core/common/textexcerpt.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace moratix {

namespace {

using namespace casejson;

// A double gives back the decimal it was written from only up to 15 significant digits;
// a longer JSON number may already have been rounded by the time it is read.
constexpr int kMaxExactDigits = 15;

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

QString quoted(const QString &text) { return QStringLiteral("« %1 »").arg(textExcerpt(text)); }

QString paymentWhere(int line) { return QStringLiteral("Versement %1, champ").arg(line); }

QString shown(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return quoted(value.toString());
    case QJsonValue::Double: {
        // A number past what a decimal holds is shown as the double it was read into.
        const Decimal d = Decimal::fromDouble(value.toDouble());
        return quoted(d.isValid() ? QString::fromStdString(d.toPlainString()) : QString::number(value.toDouble()));
    }
    case QJsonValue::Bool: return quoted(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    case QJsonValue::Null: return quoted(QStringLiteral("null"));
    case QJsonValue::Array: return QStringLiteral("une liste");
    case QJsonValue::Object: return QStringLiteral("un objet");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("rien");
}

int significantDigits(const Decimal &d)
{
    std::string digits = d.toPlainString();
    digits.erase(std::remove_if(digits.begin(), digits.end(), [](char c) { return c < '0' || c > '9'; }),
                 digits.end());
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    const std::size_t last = digits.find_last_not_of('0');
    return static_cast<int>(last - first + 1);
}

// Null and an empty text stand for a field left empty, as other programs often write one.
bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull() || (value.isString() && value.toString().trimmed().isEmpty());
}

// Reads the fields of one JSON object, stopping at the first fault; `where` tells the
// message which object it is ("Champ" for the case, "Versement 3, champ" for a payment).
class FieldReader {
public:
    FieldReader(const QJsonObject &object, QString where) : object_(object), where_(std::move(where)) {}

    bool failed() const { return !error_.isEmpty(); }
    const QString &error() const { return error_; }

    void fail(const QString &key, const QString &reason)
    {
        if (error_.isEmpty())
            error_ = QStringLiteral("%1 « %2 » : %3.").arg(where_, key, reason);
    }

    bool has(const QString &key) const { return !isAbsent(object_.value(key)); }

    // `message` says it of the key, already quoted.
    template <typename Message>
    void refuseUnknownKeys(const QStringList &known, Message message)
    {
        for (const QString &key : object_.keys())
            if (!known.contains(key) && error_.isEmpty())
                error_ = message(quoted(key));
    }

    QString text(const QString &key)
    {
        const QJsonValue v = object_.value(key);
        if (isAbsent(v))
            return QString();
        if (!v.isString()) {
            fail(key, QStringLiteral("texte attendu, trouvé ") + shown(v));
            return QString();
        }
        return v.toString();
    }

    bool boolean(const QString &key)
    {
        const QJsonValue v = object_.value(key);
        if (v.isUndefined() || v.isNull())
            return false;
        if (!v.isBool())
            fail(key, QStringLiteral("true ou false attendu, trouvé ") + shown(v));
        return v.toBool();
    }

    // The date as the fields hold it, "dd/mm/yyyy"; empty when absent or at fault.
    QString date(const QString &key)
    {
        static const QRegularExpression shape(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
        const QJsonValue v = object_.value(key);
        if (isAbsent(v))
            return QString();
        // Only the full form: a two-digit year, which the window reads as 19xx or 20xx,
        // is a guess no other program should rely on.
        const QString t = v.isString() ? v.toString().trimmed() : QString();
        if (!v.isString() || !shape.match(t).hasMatch()) {
            fail(key, QStringLiteral("date JJ/MM/AAAA attendue, trouvé ") + shown(v));
            return QString();
        }
        if (!parseDate(t)) {
            fail(key, QStringLiteral("la date %1 n'existe pas").arg(t));
            return QString();
        }
        return t;
    }

    // The decimal of a text or a JSON number; nothing when absent or at fault.
    std::optional<Decimal> decimal(const QString &key)
    {
        const QJsonValue v = object_.value(key);
        if (isAbsent(v))
            return std::nullopt;
        if (v.isString()) {
            if (!isDecimalText(v.toString())) {
                fail(key, QStringLiteral("nombre attendu (comme \"1234,56\"), trouvé ") + shown(v));
                return std::nullopt;
            }
            return leadingDecimalFrench(v.toString());
        }
        if (v.isDouble()) {
            const Decimal d = Decimal::fromDouble(v.toDouble());
            if (!d.isValid()) {
                fail(key, QStringLiteral("nombre trop grand, trouvé ") + shown(v));
                return std::nullopt;
            }
            if (significantDigits(d) > kMaxExactDigits) {
                fail(key, QStringLiteral("nombre de plus de %1 chiffres, à écrire entre guillemets pour être lu "
                                         "exactement, trouvé %2")
                              .arg(kMaxExactDigits)
                              .arg(shown(v)));
                return std::nullopt;
            }
            return d;
        }
        fail(key, QStringLiteral("nombre attendu (comme \"1234,56\"), trouvé ") + shown(v));
        return std::nullopt;
    }

    // A decimal field as the case's text holds it: the French form, empty when absent.
    QString decimalText(const QString &key)
    {
        const std::optional<Decimal> d = decimal(key);
        return d ? d->toFrench() : QString();
    }

    QJsonValue value(const QString &key) const { return object_.value(key); }

private:
    const QJsonObject &object_;
    QString where_;
    QString error_;
};

const QStringList &caseKeys()
{
    static const QStringList keys{kName,          kAmount,         kJudgmentDate,     kApplicationDate,
                                  kStartDate,     kEndDate,        kMajorationPoints, kMajorationDate,
                                  kCapitalisation, kCapitalisationDate, kPaymentsToInterestFirst, kRateTable,
                                  kPointsAdded,   kMultiplier,     kL211,             kPayments};
    return keys;
}

// One line of the payments, as the grid holds it: a payment negative, a charge positive.
std::optional<PaymentLine> readPayment(const QJsonValue &value, int line, QString *error)
{
    if (!value.isObject()) {
        *error = QStringLiteral("Versement %1 : objet {\"date\": …, \"amount\": …} attendu, trouvé %2.")
                     .arg(line)
                     .arg(shown(value));
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    FieldReader r(object, paymentWhere(line));
    r.refuseUnknownKeys({kPaymentDate, kPaymentAmount, kPaymentLabel, kPaymentKind}, [line](const QString &key) {
        return QStringLiteral("Versement %1 : clé inconnue %2 (date, amount, label ou kind).").arg(line).arg(key);
    });
    PaymentLine p;
    const QString date = r.date(kPaymentDate);
    const std::optional<Decimal> amount = r.decimal(kPaymentAmount);
    p.label = r.text(kPaymentLabel);
    const QString kind = r.text(kPaymentKind);
    if (!r.failed() && !r.has(kPaymentDate))
        r.fail(kPaymentDate, QStringLiteral("obligatoire"));
    if (!r.failed() && !amount)
        r.fail(kPaymentAmount, QStringLiteral("obligatoire"));
    // The sign is the kind's: a negative amount would be a guess between a refund and a
    // payment written the grid's way.
    if (!r.failed() && *amount <= 0)
        r.fail(kPaymentAmount,
               QStringLiteral("montant supérieur à 0 attendu (des frais ajoutés à la dette s'écrivent avec "
                              "\"kind\": \"charge\"), trouvé ")
                   + shown(object.value(kPaymentAmount)));
    if (!r.failed() && !kind.isEmpty() && kind != kKindPayment && kind != kKindCharge)
        r.fail(kPaymentKind, QStringLiteral("payment ou charge attendu, trouvé ") + shown(object.value(kPaymentKind)));
    if (r.failed()) {
        *error = r.error();
        return std::nullopt;
    }
    p.date = *parseDate(date);
    p.amount = kind == kKindCharge ? *amount : -*amount;
    return p;
}

bool readPayments(const QJsonValue &value, CaseData &c, QString *error)
{
    if (isAbsent(value))
        return true;
    if (!value.isArray()) {
        *error = QStringLiteral("Champ « %1 » : liste de versements attendue, trouvé %2.").arg(kPayments, shown(value));
        return false;
    }
    // No longer than the grid: findJsonTextFault refused a longer list.
    const QJsonArray lines = value.toArray();
    for (int i = 0; i < lines.size(); ++i) {
        const std::optional<PaymentLine> p = readPayment(lines.at(i), i + 1, error);
        if (!p)
            return false;
        c.payments.push_back(*p);
    }
    return true;
}

QString rateTableHelp()
{
    return QStringLiteral("%1 ou le fichier d'une table propre du dossier des données, comme « Taux2Suisse.txt »")
        .arg(fixedRateTableNames().join(QStringLiteral(", ")));
}

std::optional<CaseData> readCase(const QJsonObject &object, const std::vector<RateCatalogueEntry> &ownTables,
                                 QString *error)
{
    FieldReader r(object, QStringLiteral("Champ"));
    r.refuseUnknownKeys(caseKeys(), [](const QString &key) {
        return QStringLiteral("Clé inconnue %1 : un dossier n'a pas de tel champ.").arg(key);
    });
    CaseData c;
    c.name = r.text(kName);
    c.initialAmount = r.decimalText(kAmount);
    c.judgmentDate = r.date(kJudgmentDate);
    c.applicationDate = r.date(kApplicationDate);
    c.startDate = r.date(kStartDate);
    c.endDate = r.date(kEndDate);
    c.majorationRate = r.decimalText(kMajorationPoints);
    c.majorationDate = r.date(kMajorationDate);
    c.anatocisme = r.boolean(kCapitalisation);
    c.capitalisationDate = r.date(kCapitalisationDate);
    c.affectation = r.boolean(kPaymentsToInterestFirst);
    c.ratePlus = r.decimalText(kPointsAdded);
    const std::optional<Decimal> times = r.decimal(kMultiplier);
    c.rateTimes = times ? times->toFrench() : QString();
    c.l211 = r.boolean(kL211);
    const QString tableName = r.text(kRateTable);

    // The rates are multiplied only by a number above 0: 0 or less would silently leave
    // them as they are.
    if (!r.failed() && times && *times <= 0)
        r.fail(kMultiplier, QStringLiteral("nombre supérieur à 0 attendu (sans multiplication, omettre le champ), "
                                           "trouvé ")
                                + shown(object.value(kMultiplier)));
    if (!r.failed() && c.initialAmount.isEmpty())
        r.fail(kAmount, QStringLiteral("obligatoire"));
    if (!r.failed() && tableName.isEmpty())
        r.fail(kRateTable, QStringLiteral("obligatoire (%1)").arg(rateTableHelp()));
    std::optional<RateTableKind> table;
    if (!r.failed()) {
        table = rateTableFromName(tableName.trimmed(), ownTables);
        if (!table)
            r.fail(kRateTable, QStringLiteral("table inconnue %1 (%2)").arg(quoted(tableName), rateTableHelp()));
    }
    // The run would stop at the first step of L211-18 for want of the day it counts from.
    if (!r.failed() && c.l211 && c.judgmentDate.isEmpty() && c.applicationDate.isEmpty())
        r.fail(kJudgmentDate, QStringLiteral("obligatoire avec « %1 » quand « %2 » manque").arg(kL211, kApplicationDate));
    // As a case file without its start date: the interest runs from the decision.
    if (!r.failed() && c.startDate.isEmpty()) {
        c.startDate = !c.applicationDate.isEmpty() ? c.applicationDate : c.judgmentDate;
        if (c.startDate.isEmpty())
            r.fail(kStartDate, QStringLiteral("obligatoire sans date de jugement ni d'application"));
    }
    // A date of majoration without its points would change nothing: most likely the
    // points were left out by mistake.
    if (!r.failed() && !c.majorationDate.isEmpty() && !hasMajorationRate(c))
        r.fail(kMajorationDate, QStringLiteral("donnée sans « %1 » qui ne soient pas 0").arg(kMajorationPoints));
    if (!r.failed()) {
        fillDefaultMajorationDate(c);
        // Points that start on no day would be dropped from the statement without a word.
        if (hasMajorationRate(c) && c.majorationDate.isEmpty())
            r.fail(kMajorationPoints, QStringLiteral("donnés sans « %1 » ni date de décision (« %2 », « %3 ») d'où "
                                                     "la tirer")
                                          .arg(kMajorationDate, kJudgmentDate, kApplicationDate));
    }
    if (r.failed()) {
        *error = r.error();
        return std::nullopt;
    }
    c.tableKind = *table;
    if (!readPayments(object.value(kPayments), c, error))
        return std::nullopt;
    return c;
}

// How a message names the value at `path`, the way FieldReader names a field.
QString placeOf(const JsonPath &path)
{
    if (path.empty())
        return QStringLiteral("Le dossier JSON");
    if (path.size() == 1 && path[0].index < 0)
        return QStringLiteral("Champ %1").arg(quoted(path[0].key));
    if (path.size() == 3 && path[0].key == kPayments && path[1].index >= 0 && path[2].index < 0)
        return QStringLiteral("%1 %2").arg(paymentWhere(path[1].index + 1), quoted(path[2].key));
    QString dotted;
    for (const JsonStep &step : path) {
        if (step.index >= 0)
            dotted += QStringLiteral("[%1]").arg(step.index);
        else
            dotted += (dotted.isEmpty() ? QString() : QStringLiteral(".")) + step.key;
    }
    return QStringLiteral("Champ %1").arg(quoted(dotted));
}

QString malformed(qsizetype offset) { return QStringLiteral("Le dossier JSON est mal formé (vers l'octet %1).").arg(offset); }

QString faultMessage(const JsonTextFault &fault)
{
    const QString place = placeOf(fault.path);
    const QString code = QStringLiteral("%1").arg(int(fault.character), 4, 16, QLatin1Char('0')).toUpper();
    switch (fault.kind) {
    case JsonTextFault::Kind::DuplicateKey:
        return QStringLiteral("%1 : donné deux fois, sans rien qui dise laquelle des deux valeurs vaut.").arg(place);
    case JsonTextFault::Kind::ControlCharacter:
        if (fault.inKey)
            return QStringLiteral("Le dossier JSON est mal formé : caractère de contrôle U+%1 tel quel dans une clé "
                                  "(vers l'octet %2).")
                .arg(code)
                .arg(fault.offset);
        return QStringLiteral("%1 : caractère de contrôle U+%2 tel quel dans le texte, ce que JSON n'admet "
                              "qu'écrit \\u%2 (vers l'octet %3).")
            .arg(place, code)
            .arg(fault.offset);
    case JsonTextFault::Kind::LongArray:
        return QStringLiteral("%1 : plus de %2 éléments, quand la grille des versements n'a que %2 lignes.")
            .arg(place)
            .arg(kMaxPayments);
    case JsonTextFault::Kind::Syntax:
    case JsonTextFault::Kind::EndsEarly: break;
    }
    return malformed(fault.offset);
}

QString tooLargeMessage()
{
    return QStringLiteral("Le dossier JSON fait plus de %1 Mo, bien plus qu'aucun dossier, même de %2 versements.")
        .arg(kMaxCaseJsonBytes / (1024 * 1024))
        .arg(kMaxPayments);
}

} // namespace

std::optional<CaseData> readCaseJson(const QByteArray &json, const std::vector<RateCatalogueEntry> &ownTables,
                                     QString *error)
{
    QString ignored;
    QString &reason = error ? *error : ignored;
    if (json.trimmed().isEmpty()) {
        reason = QStringLiteral("Le dossier JSON est vide.");
        return std::nullopt;
    }
    // Windows programs often start a UTF-8 file with a byte-order mark, which JSON does not
    // allow but which says nothing of the case. Two of them are no longer a habit.
    const QByteArray text = json.startsWith(kByteOrderMark) ? json.mid(3) : json;
    if (text.startsWith(kByteOrderMark)) {
        reason = QStringLiteral("Le dossier JSON commence par deux marques d'ordre des octets (BOM) : une seule "
                                "est admise.");
        return std::nullopt;
    }
    // QJsonDocument keeps the last of a key given twice, takes control characters as they
    // are, and builds a list of a million payments before anyone counts them: the raw text
    // is walked first, and a text past any case's size no further than that size.
    const bool tooLarge = text.size() > kMaxCaseJsonBytes;
    const std::optional<JsonTextFault> fault = findJsonTextFault(
        tooLarge ? QByteArray::fromRawData(text.constData(), kMaxCaseJsonBytes) : text, kMaxPayments);
    const bool grammar = fault
        && (fault->kind == JsonTextFault::Kind::Syntax || fault->kind == JsonTextFault::Kind::EndsEarly);
    if (fault && !grammar) {
        reason = faultMessage(*fault);
        return std::nullopt;
    }
    if (tooLarge) {
        reason = tooLargeMessage();
        return std::nullopt;
    }
    // Where the text is not JSON, QJsonDocument's place of the fault is the one said; the
    // walk's, only should QJsonDocument be the less strict.
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError || grammar) {
        reason = malformed(parse.error != QJsonParseError::NoError ? parse.offset : fault->offset);
        return std::nullopt;
    }
    if (!doc.isObject()) {
        reason = QStringLiteral("Le dossier JSON doit être un objet { … } aux champs nommés.");
        return std::nullopt;
    }
    return readCase(doc.object(), ownTables, &reason);
}

QByteArray readCaseJsonBytes(QIODevice &in)
{
    QByteArray bytes;
    // One byte past the bound is enough to refuse the text.
    while (bytes.size() <= kMaxCaseJsonBytes) {
        const QByteArray chunk = in.read(kMaxCaseJsonBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

} // namespace moratix

#include "casejsonreader.h"

#include "casejsonkeys.h"
#include "ratetablename.h"

#include "core/calc/majorationdate.h"
#include "core/common/date.h"
#include "core/common/decimal.h"
#include "core/common/numberparse.h"
#include "core/common/textexcerpt.h"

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

QString quoted(const QString &text) { return QStringLiteral("« %1 »").arg(textExcerpt(text)); }

QString shown(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return quoted(value.toString());
    case QJsonValue::Double: return quoted(QString::fromStdString(Decimal::fromDouble(value.toDouble()).toPlainString()));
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
    FieldReader(const QJsonObject &object, QString where) : m_object(object), m_where(std::move(where)) {}

    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    void fail(const QString &key, const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 « %2 » : %3.").arg(m_where, key, reason);
    }

    bool has(const QString &key) const { return !isAbsent(m_object.value(key)); }

    // `message` says it of the key, already quoted.
    template <typename Message>
    void refuseUnknownKeys(const QStringList &known, Message message)
    {
        for (const QString &key : m_object.keys())
            if (!known.contains(key) && m_error.isEmpty())
                m_error = message(quoted(key));
    }

    QString text(const QString &key)
    {
        const QJsonValue v = m_object.value(key);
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
        const QJsonValue v = m_object.value(key);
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
        const QJsonValue v = m_object.value(key);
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
        const QJsonValue v = m_object.value(key);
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

    QJsonValue value(const QString &key) const { return m_object.value(key); }

private:
    const QJsonObject &m_object;
    QString m_where;
    QString m_error;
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
    FieldReader r(object, QStringLiteral("Versement %1, champ").arg(line));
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
    const QJsonArray lines = value.toArray();
    if (lines.size() > kMaxPayments) {
        *error = QStringLiteral("Champ « %1 » : au plus %2 versements, %3 donnés.")
                     .arg(kPayments)
                     .arg(kMaxPayments)
                     .arg(lines.size());
        return false;
    }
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
    c.rateTimes = r.decimalText(kMultiplier);
    c.l211 = r.boolean(kL211);
    const QString tableName = r.text(kRateTable);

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
    if (r.failed()) {
        *error = r.error();
        return std::nullopt;
    }
    c.tableKind = *table;
    fillDefaultMajorationDate(c);
    if (!readPayments(object.value(kPayments), c, error))
        return std::nullopt;
    return c;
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
    // allow but which says nothing of the case.
    const QByteArray text = json.startsWith("\xEF\xBB\xBF") ? json.mid(3) : json;
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError) {
        reason = QStringLiteral("Le dossier JSON est mal formé (vers l'octet %1).").arg(parse.offset);
        return std::nullopt;
    }
    if (!doc.isObject()) {
        reason = QStringLiteral("Le dossier JSON doit être un objet { … } aux champs nommés.");
        return std::nullopt;
    }
    return readCase(doc.object(), ownTables, &reason);
}

} // namespace moratix

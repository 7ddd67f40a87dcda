#include "casejsonwriter.h"

#include "casejsonkeys.h"
#include "ratetablename.h"

#include "core/common/date.h"
#include "core/common/numberparse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <utility>

namespace moratix {

namespace {

using namespace casejson;
using Members = std::vector<std::pair<QString, QJsonValue>>;

// One value in JSON's own escaping, which QJsonDocument only gives for a whole document.
QByteArray valueText(const QJsonValue &value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

// Written by hand rather than through QJsonObject, which would sort the keys: a reader
// finds the fields in the order the window shows them.
QByteArray objectText(const Members &members, const QByteArray &indent, const QByteArray &separator)
{
    QByteArray out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += i == 0 ? QByteArray() : QByteArray(",");
        out += separator + indent + valueText(members[i].first) + ": ";
        out += valueText(members[i].second);
    }
    return out + separator + "}";
}

QString figure(const QString &text) { return leadingDecimalFrench(text).toFrench(); }

void addText(Members &members, const QString &key, const QString &text)
{
    if (!text.trimmed().isEmpty())
        members.emplace_back(key, text.trimmed());
}

void addFigure(Members &members, const QString &key, const QString &text)
{
    if (!text.trimmed().isEmpty())
        members.emplace_back(key, figure(text));
}

QByteArray paymentsText(const std::vector<PaymentLine> &payments)
{
    QByteArray out = "[";
    bool first = true;
    for (const PaymentLine &p : payments) {
        if (p.amount.isZero() || p.date.isNull())
            continue;
        Members line{{kPaymentDate, formatDate(p.date)}, {kPaymentAmount, (p.amount < 0 ? -p.amount : p.amount).toFrench()}};
        if (!p.label.isEmpty())
            line.emplace_back(kPaymentLabel, p.label);
        if (p.amount > 0)
            line.emplace_back(kPaymentKind, kKindCharge);
        out += (first ? "\n    " : ",\n    ") + objectText(line, QByteArray(), " ");
        first = false;
    }
    return out + (first ? "]" : "\n  ]");
}

} // namespace

QByteArray caseAsJson(const CaseData &c, const std::vector<RateCatalogueEntry> &ownTables)
{
    Members members;
    members.emplace_back(kName, c.name);
    addFigure(members, kAmount, c.initialAmount);
    addText(members, kJudgmentDate, c.judgmentDate);
    addText(members, kApplicationDate, c.applicationDate);
    addText(members, kStartDate, c.startDate);
    addText(members, kEndDate, c.endDate);
    members.emplace_back(kRateTable, rateTableName(c.tableKind, ownTables));
    addFigure(members, kMajorationPoints, c.majorationRate);
    addText(members, kMajorationDate, c.majorationDate);
    members.emplace_back(kCapitalisation, c.anatocisme);
    addText(members, kCapitalisationDate, c.capitalisationDate);
    members.emplace_back(kPaymentsToInterestFirst, c.affectation);
    addFigure(members, kPointsAdded, c.ratePlus);
    // The rates are multiplied only by a number above 0; the reader refuses any other.
    if (leadingDecimalFrench(c.rateTimes) > 0)
        addFigure(members, kMultiplier, c.rateTimes);
    members.emplace_back(kL211, c.l211);

    QByteArray out = objectText(members, "  ", "\n");
    // The payments come last, one line each, where a reader looks for them.
    out.chop(2);
    out += ",\n  " + valueText(kPayments) + ": " + paymentsText(c.payments) + "\n}\n";
    return out;
}

} // namespace moratix

#include "fuzzentries.h"
#include "fuzzscratch.h"

#include "core/calc/calculationinput.h"
#include "core/casefiles/casefilereader.h"
#include "core/casefiles/casefilewriter.h"
#include "core/casefiles/caselayoutupgrade.h"
#include "core/common/cp1252.h"
#include "core/common/date.h"
#include "core/common/textfile.h"

#include <cmath>

namespace moratix::fuzz {

namespace {

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// A text of the header after the name as the writer stores it (see caseFileLines).
QString headerText(QString text)
{
    for (QChar &c : text) {
        if (c == QLatin1Char(';') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(':');
        else if (c == QChar(0x202F))
            c = QLatin1Char(' ');
    }
    if (text == QLatin1String("Vrai") || text == QLatin1String("Faux"))
        text += QLatin1Char(' ');
    return text;
}

// The case as the writer promises to store it: the name and labels on one line, the other
// texts of the header without the marks of older layouts, the judgment and majoration left
// out for the ECB and Banque de France tables (a majoration date without its rate is
// dropped on reading), an empty start date read as the decision's date, and only the
// payments with a date and an amount.
CaseData asSaved(CaseData c)
{
    c.name = oneLine(c.name);
    for (QString *text : {&c.initialAmount, &c.judgmentDate, &c.applicationDate, &c.startDate, &c.endDate,
                          &c.majorationRate, &c.majorationDate, &c.capitalisationDate, &c.ratePlus,
                          &c.rateTimes})
        *text = headerText(*text);
    if (c.tableKind.facts().fields == CaseFieldSet::MarketRate) {
        c.judgmentDate.clear();
        c.applicationDate.clear();
        c.majorationRate.clear();
        c.majorationDate.clear();
    }
    // The layout has no way to store an empty start date: on reading, an empty line stands
    // for the decision the interest runs from.
    if (c.startDate.isEmpty())
        c.startDate = !c.applicationDate.isEmpty() ? c.applicationDate : c.judgmentDate;
    std::vector<PaymentLine> kept;
    for (PaymentLine p : c.payments) {
        if (p.date.isNull() || p.amount.isZero())
            continue;
        p.label = oneLine(p.label);
        kept.push_back(p);
    }
    c.payments = kept;
    return c;
}

QString shown(const QString &text) { return QLatin1Char('"') + text.left(60) + QLatin1Char('"'); }

QString differs(const char *field, const QString &a, const QString &b)
{
    return QStringLiteral("%1: %2 became %3").arg(QLatin1String(field), shown(a), shown(b));
}

QString caseDifference(const CaseData &a, const CaseData &b)
{
    const struct {
        const char *field;
        const QString &x, &y;
    } texts[] = {{"name", a.name, b.name},
                 {"initial amount", a.initialAmount, b.initialAmount},
                 {"judgment date", a.judgmentDate, b.judgmentDate},
                 {"application date", a.applicationDate, b.applicationDate},
                 {"start date", a.startDate, b.startDate},
                 {"end date", a.endDate, b.endDate},
                 {"majoration rate", a.majorationRate, b.majorationRate},
                 {"majoration date", a.majorationDate, b.majorationDate},
                 {"capitalisation date", a.capitalisationDate, b.capitalisationDate},
                 {"rate plus", a.ratePlus, b.ratePlus},
                 {"rate times", a.rateTimes, b.rateTimes}};
    for (const auto &t : texts)
        if (t.x != t.y)
            return differs(t.field, t.x, t.y);
    const struct {
        const char *field;
        int x, y;
    } numbers[] = {{"anatocisme", a.anatocisme, b.anatocisme},
                   {"affectation", a.affectation, b.affectation},
                   {"L211", a.l211, b.l211},
                   {"rate choice", a.tableKind.storedRateChoice(), b.tableKind.storedRateChoice()},
                   {"country", a.tableKind.storedCountryIndex(), b.tableKind.storedCountryIndex()},
                   {"payment count", static_cast<int>(a.payments.size()), static_cast<int>(b.payments.size())}};
    for (const auto &n : numbers)
        if (n.x != n.y)
            return differs(n.field, QString::number(n.x), QString::number(n.y));
    for (std::size_t i = 0; i < a.payments.size(); ++i) {
        const PaymentLine &p = a.payments[i], &q = b.payments[i];
        const QString where = QStringLiteral("payment %1 ").arg(i + 1);
        if (p.date != q.date)
            return where + differs("date", formatDate(p.date), formatDate(q.date));
        if (p.amount != q.amount)
            return where + differs("amount", p.amount.toFrench(), q.amount.toFrench());
        if (p.label != q.label)
            return where + differs("label", p.label, q.label);
    }
    return QString();
}

// What any case read must look like, whatever the file held.
QString readCaseFault(const CaseData &c)
{
    if (c.payments.size() > static_cast<std::size_t>(kMaxPayments))
        return QStringLiteral("more than %1 payments read").arg(kMaxPayments);
    for (const QString *date : {&c.judgmentDate, &c.applicationDate, &c.startDate, &c.endDate,
                                &c.majorationDate, &c.capitalisationDate})
        if (!date->trimmed().isEmpty() && !parseDate(*date))
            return QStringLiteral("a date field kept the unreadable date ") + shown(*date);
    // What the table is stored as must name it again.
    const int country = c.tableKind.storedCountryIndex();
    const int choice = c.tableKind.storedRateChoice();
    if (RateTableKind::fromStored(country, choice) != c.tableKind)
        return QStringLiteral("a table stored as country %1, choice %2, which names another").arg(country).arg(choice);
    for (const PaymentLine &p : c.payments)
        if (!p.amount.isValid())
            return QStringLiteral("a payment amount that is not a number was kept");
    return QString();
}

QString sameRead(const char *what, const CaseReadResult &expected, const CaseReadResult &actual)
{
    const QString difference = caseDifference(expected.data, actual.data);
    if (!difference.isEmpty())
        return QLatin1String(what) + QStringLiteral(": ") + difference;
    if (expected.warnings != actual.warnings)
        return QLatin1String(what) + QStringLiteral(": the warnings differ");
    return QString();
}

} // namespace

QString fuzzCaseFile(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    const CaseReadResult parsed = parseCaseLines(splitTextLines(decodeCp1252(bytes)));
    if (const QString fault = readCaseFault(parsed.data); !fault.isEmpty())
        return fault;

    // A case saved and opened again is the case that was saved.
    const CaseReadResult reopened = parseCaseLines(caseFileLines(parsed.data));
    if (const QString difference = caseDifference(asSaved(parsed.data), reopened.data); !difference.isEmpty())
        return QStringLiteral("saved and reopened, ") + difference;
    if (!reopened.warnings.isEmpty())
        return QStringLiteral("a saved case reads back with the warning ") + shown(reopened.warnings.first());

    // From disk, with the older layout rewritten in place: the same case as from the lines,
    // and the rewritten file is current, so a second reading leaves it as it is.
    const QString path = scratchPath(QStringLiteral("case.dos"));
    if (!writeRawFile(path, bytes))
        return QString();
    const std::optional<CaseReadResult> fromDisk = readCaseFile(path, true);
    if (!fromDisk)
        return QStringLiteral("a readable case file could not be read");
    if (const QString difference = sameRead("read from disk", parsed, *fromDisk); !difference.isEmpty())
        return difference;
    const QByteArray rewritten = readRawFile(path);
    const QStringList lines = splitTextLines(decodeCp1252(bytes));
    if (upgradeCaseFile(convertOldCaseFile(lines)) == lines && rewritten != bytes)
        return QStringLiteral("a case file of the current layout was rewritten");
    const std::optional<CaseReadResult> again = readCaseFile(path, true);
    if (!again)
        return QStringLiteral("the rewritten case file could not be read");
    if (const QString difference = sameRead("read after the rewrite", parsed, *again); !difference.isEmpty())
        return difference;
    if (readRawFile(path) != rewritten)
        return QStringLiteral("a case file already rewritten was rewritten again");
    return QString();
}

} // namespace moratix::fuzz

#include "casefilewriter.h"

#include "core/calc/calculationinput.h"
#include "core/common/date.h"
#include "core/common/numbermasks.h"
#include "core/common/numberparse.h"
#include "core/common/textfile.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace moratix {

namespace {

bool isAsciiLetterOrDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// One field is one line: a line break inside a text would shift every field after it.
QString oneLine(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

// The reader tells the older layouts apart by the shape of the header lines: a ";" starts
// the payments, a whole line "Vrai" or "Faux" is a check box of the oldest files. A free
// text of the header (the name aside, which the reader knows) keeps neither shape, and
// reads back as the number it held: a ";" or a line break becomes ":", which ends a number
// as they do (a blank would join the digits around it), and the narrow no-break blank,
// which the code page lacks, becomes the blank it counts as.
QString headerText(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c == QLatin1Char(';') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(':');
        else if (c == QChar(0x202F))
            c = QLatin1Char(' ');
    }
    if (out == QLatin1String("Vrai") || out == QLatin1String("Faux"))
        out += QLatin1Char(' ');
    return out;
}

// A rate line without a comma is the anatocisme value of a file written before the rate
// line existed. A rate text without one (a word, "5 %", a run of digits the field refused)
// is written as the number a calculation reads from it, or empty when it reads as none.
QString majorationRateText(const QString &text)
{
    const QString out = headerText(text);
    if (out.isEmpty() || out.contains(QLatin1Char(',')))
        return out;
    if (!hasLeadingNumber(out))
        return QString();
    const Decimal rate = leadingDecimal(out);
    return rate.isValid() ? formatRate(rate) : out + QLatin1Char(',');
}

QString checkBox(bool ticked) { return printFormInteger(ticked ? 1 : 0); }

} // namespace

QString storedCaseFileName(const QString &fileName)
{
    if (fileName == kComparisonFileName)
        return fileName;
    if (fileName.isEmpty())
        return QString();
    // Every "/", "\" and "." becomes "_", so the name never leaves the cases folder.
    QString stored;
    const QList<uint> codes = fileName.left(std::max<qsizetype>(0, fileName.size() - 4)).toUcs4();
    for (const uint code : codes)
        stored += isAsciiLetterOrDigit(code) ? QChar(char16_t(code)) : QChar(u'_');
    // File systems refuse names past 255 bytes, and Windows refuses its device names
    // ("CON.dos", "LPT1.dos") whatever their extension. A case named "Temp" would land on
    // the earlier working copy, which the start-up offers to take back and then deletes.
    stored.truncate(kMaxStoredNameLength);
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9]|TEMP)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (stored.isEmpty() || reserved.match(stored).hasMatch())
        stored.prepend(QLatin1Char('_'));
    return stored + QStringLiteral(".dos");
}

QStringList caseFileLines(const CaseData &c)
{
    // The judgment and majoration do not apply to the market rates (ECB, Banque de France).
    const bool marketRate = c.tableKind.facts().fields == CaseFieldSet::MarketRate;
    QStringList lines;
    lines << QStringLiteral("*")
          << oneLine(c.name)
          << headerText(c.initialAmount)
          << (marketRate ? QString() : headerText(c.judgmentDate))
          << (marketRate ? QString() : headerText(c.applicationDate))
          << headerText(c.startDate)
          << headerText(c.endDate)
          << (marketRate ? QString() : majorationRateText(c.majorationRate))
          << checkBox(c.anatocisme)
          << checkBox(c.affectation)
          << printFormInteger(c.tableKind.storedRateChoice())
          << printFormInteger(c.tableKind.storedCountryIndex())
          << headerText(c.ratePlus)
          << headerText(c.rateTimes)
          << headerText(c.majorationDate)
          << headerText(c.capitalisationDate)
          << checkBox(c.l211);

    const std::size_t entries = std::min(c.payments.size(), static_cast<std::size_t>(kMaxPayments));
    for (std::size_t i = 0; i < entries; ++i) {
        const PaymentLine &p = c.payments[i];
        if (p.amount.isZero() || p.date.isNull())
            continue;
        QString line = formatDate(p.date) + QLatin1Char(';') + p.amount.toFrench();
        // The reader takes every "," of a payment line for a decimal point: a label is
        // written as it will read back, so that a case saved and reloaded stays unchanged.
        if (!p.label.isEmpty())
            line += QLatin1Char(';') + oneLine(p.label).replace(QLatin1Char(','), QLatin1Char('.'));
        lines << line;
    }
    return lines;
}

bool saveCaseFile(const QString &casesFolder, const QString &fileName, const CaseData &caseData)
{
    if (fileName.isEmpty())
        return false;
    return writeTextLines(QDir(casesFolder).filePath(storedCaseFileName(fileName)),
                          caseFileLines(caseData));
}

bool writeWorkingCopy(const QString &casesFolder, const CaseData &caseData)
{
    // Its name is written as it stands: the stored-name rule would turn it into a case name.
    return writeTextLines(QDir(casesFolder).filePath(kWorkingCopyName), caseFileLines(caseData));
}

} // namespace moratix

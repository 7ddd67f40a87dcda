/*
 * Renders decimals and integers as the program's French display texts, with rounding, digit
 * grouping, a decimal comma and zero padding.
 */
#include "numbermasks.h"

#include "numberparse.h"

#include <string>

namespace moratix {

namespace {

// Counting from the right, a blank goes before each group of three: "1234567" gives "1 234 567",
// and "123" stays whole.
QString groupThousands(const QString &digits)
{
    QString out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += digits[i];
    }
    return out;
}

} // namespace

QString formatNumber(const Decimal &value, NumberMask mask)
{
    if (!value.isValid())
        return QStringLiteral("nan");
    const int decimals = mask == NumberMask::Amount0 ? 0 : 2;
    const std::string plain = value.roundedHalfAway(decimals).toPlainString();
    const bool negative = plain[0] == '-';
    // The sign is set aside so that grouping counts digits only, then put back in front.
    const std::string digits = negative ? plain.substr(1) : plain;
    const std::size_t point = digits.find('.');
    const QString intPart = QString::fromStdString(digits.substr(0, point));
    QString frac = point == std::string::npos ? QString() : QString::fromStdString(digits.substr(point + 1));
    QString out = mask == NumberMask::Rate2 ? intPart : groupThousands(intPart);
    if (decimals > 0)
        out += QLatin1Char(',') + frac.leftJustified(decimals, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + out : out;
}

QString formatRate(const Decimal &rate)
{
    QString s = rate.toFrench();
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma < 0)
        return s + QStringLiteral(",00");
    // One place after the comma gets a second zero; more places stay as they are.
    if (s.size() - comma - 1 < 2)
        s += QLatin1Char('0');
    return s;
}

QString printFormInteger(int value)
{
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(value))
        + QLatin1Char(' ');
}

} // namespace moratix

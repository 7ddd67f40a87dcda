#include "numbermasks.h"

#include "numberparse.h"

#include <charconv>
#include <cmath>
#include <string>

namespace moratix {

namespace {

// The exact decimal expansion to 30 places is close enough to decide every tie: a double
// near but not on a half differs from it long before the 30th place.
std::string roundedDigits(double value, int decimals, bool &negative)
{
    negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 30);
    std::string s(buf, res.ptr);
    const std::size_t point = s.find('.');
    std::string intPart = s.substr(0, point);
    std::string frac = s.substr(point + 1);
    std::string kept = intPart + frac.substr(0, static_cast<std::size_t>(decimals));
    if (frac[static_cast<std::size_t>(decimals)] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    // kept holds the digits with `decimals` implied places; put the point back.
    std::string out = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0)
        out += '.' + kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    const bool allZero = out.find_first_not_of("0.") == std::string::npos;
    if (allZero)
        negative = false;
    return out;
}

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

QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    bool negative = false;
    const std::string s = roundedDigits(value, decimals, negative);
    return (negative ? QStringLiteral("-") : QString()) + QString::fromLatin1(s.c_str());
}

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return formatFixed(value, decimals).toDouble();
}

QString formatNumber(double value, NumberMask mask)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const int decimals = mask == NumberMask::Amount0 ? 0 : 2;
    bool negative = false;
    const QString s = QString::fromLatin1(roundedDigits(value, decimals, negative).c_str());
    const int point = static_cast<int>(s.indexOf(QLatin1Char('.')));
    const QString intPart = point < 0 ? s : s.left(point);
    const QString frac = point < 0 ? QString() : s.mid(point + 1);
    QString out = mask == NumberMask::Rate2 ? intPart : groupThousands(intPart);
    if (decimals > 0)
        out += QLatin1Char(',') + frac;
    return negative ? QLatin1Char('-') + out : out;
}

// A typed "-0" parses to negative zero; the files and the screen show it as "0".
QString formatFloatFrench(float value)
{
    if (value == 0.0f)
        value = 0.0f;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString formatDoubleFrench(double value)
{
    if (value == 0.0)
        value = 0.0;
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    // general with a precision keeps trailing zeros only in exponent form; trim "1.50" style
    // leftovers all the same.
    if (s.find('.') != std::string::npos && s.find('e') == std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    QString out = QString::fromLatin1(s.c_str());
    out.replace(QLatin1Char('.'), QLatin1Char(','));
    return out;
}

// Fifteen digits hold every amount typed to the cent below ten thousand billion; one they
// would change gets the seventeen that always read back as the same double.
QString formatDoubleFrenchExact(double value)
{
    const QString shortForm = formatDoubleFrench(value);
    if (!std::isfinite(value))
        return shortForm;
    if (leadingNumberFrench(shortForm) == value)
        return shortForm;
    char buf[64];
    const auto full = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
    QString out = QString::fromLatin1(buf, static_cast<int>(full.ptr - buf));
    out.replace(QLatin1Char('.'), QLatin1Char(','));
    return out;
}

QString printFormInteger(int value)
{
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(value))
        + QLatin1Char(' ');
}

} // namespace moratix

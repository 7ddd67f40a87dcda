#include "numberparse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace moratix {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x00A0)
        || c == QChar(0x202F);
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Collects the longest leading number of the text into plain ASCII; `consumed` tells how
// many characters of the text it took (blanks included).
std::string leadingNumberText(const QString &text, int &consumed)
{
    std::string out;
    int i = 0;
    const int n = static_cast<int>(text.size());
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        out += static_cast<char>(text[i].unicode());
        ++i;
    }
    bool anyDigit = false;
    bool seenPoint = false;
    consumed = 0;
    for (;;) {
        skipBlanks();
        if (i < n && isDigit(text[i])) {
            out += static_cast<char>(text[i].unicode());
            anyDigit = true;
            ++i;
            consumed = i;
        } else if (i < n && text[i] == QLatin1Char('.') && !seenPoint) {
            out += '.';
            seenPoint = true;
            ++i;
            if (anyDigit)
                consumed = i;
        } else {
            break;
        }
    }
    if (!anyDigit) {
        consumed = 0;
        return std::string();
    }
    // Exponent only when digits follow it, so "5e" still reads as 5.
    int j = i;
    if (j < n && (text[j] == QLatin1Char('e') || text[j] == QLatin1Char('E'))) {
        std::string exp = "e";
        ++j;
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exp += static_cast<char>(text[j++].unicode());
        int expDigits = 0;
        while (j < n && isDigit(text[j]) && expDigits < 6) {
            exp += static_cast<char>(text[j++].unicode());
            ++expDigits;
        }
        if (expDigits > 0) {
            out += exp;
            while (j < n && isDigit(text[j]))
                ++j;
            consumed = j;
        }
    }
    return out;
}

// Whether a number out of the double's range is too large rather than too small: its
// first significant digit stands at a power of ten far above 0 or far below it.
bool beyondLargest(const std::string &number)
{
    const std::size_t e = number.find_first_of("eE");
    const std::string mantissa = number.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(number.substr(e + 1));
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos)
        return false;
    const long long power = first < point ? static_cast<long long>(point - first) - 1
                                          : -static_cast<long long>(first - point);
    return power + exponent >= 0;
}

} // namespace

double leadingNumber(const QString &text)
{
    int consumed = 0;
    const std::string s = leadingNumberText(text, consumed);
    if (s.empty())
        return 0.0;
    const char *first = s.c_str();
    if (*first == '+')
        ++first;
    double value = 0.0;
    // from_chars ignores the C locale, which the process may have set to French.
    const auto result = std::from_chars(first, s.c_str() + s.size(), value);
    // Past the largest double the number is infinite; below the smallest it is 0, not the
    // infinity a tiny payment like "1e-999" would otherwise become.
    if (result.ec == std::errc::result_out_of_range) {
        const double magnitude = beyondLargest(s) ? HUGE_VAL : 0.0;
        return s[0] == '-' ? -magnitude : magnitude;
    }
    return result.ec == std::errc() ? value : 0.0;
}

double leadingNumberFrench(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return leadingNumber(t);
}

Decimal leadingDecimal(const QString &text)
{
    int consumed = 0;
    return Decimal::fromNumberText(leadingNumberText(text, consumed));
}

Decimal leadingDecimalFrench(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return leadingDecimal(t);
}

bool hasLeadingNumber(const QString &text)
{
    int consumed = 0;
    return !leadingNumberText(text, consumed).empty();
}

bool isDecimalText(const QString &text) { return isNumericText(text) && leadingDecimalFrench(text).isValid(); }

bool isNumericText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    int consumed = 0;
    if (leadingNumberText(t, consumed).empty())
        return false;
    for (int i = consumed; i < t.size(); ++i)
        if (!isBlank(t[i]))
            return false;
    return true;
}

} // namespace moratix

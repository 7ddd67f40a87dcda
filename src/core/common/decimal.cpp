#include "decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace moratix {

namespace {

using Wide = __int128;

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

Wide magnitude(Wide v) { return v < 0 ? -v : v; }

// The quotient rounded half away from zero.
Wide dividedHalfAway(Wide value, Wide divisor)
{
    // Traced for a positive divisor: 1005 / 10 gives q 100 and r 5, and 2 x 5 >= 10 moves q to
    // 101. -25 / 10 gives q -2 and r -5, which moves q to -3. A remainder of exactly half always
    // moves away from zero.
    Wide q = value / divisor;
    const Wide r = value % divisor;
    if (2 * magnitude(r) >= divisor)
        q += value < 0 ? -1 : 1;
    return q;
}

} // namespace

// Every power up to 10^38 fits the wide type; callers stay well below.
__int128 powerOfTen128(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Decimal::Decimal(const char *text)
{
    std::string s(text);
    for (char &c : s)
        if (c == ',')
            c = '.';
    *this = fromNumberText(s);
}

Decimal Decimal::outOfRange()
{
    Decimal d;
    d.places_ = -1;
    return d;
}

Decimal Decimal::fromScaled(std::int64_t mantissa, int places)
{
    // A negative place count is folded into the mantissa: (15, -2) becomes 1500 with no places.
    if (places < 0)
        return fromWide(static_cast<Wide>(mantissa) * powerOfTen128(-places > 20 ? 20 : -places), 0);
    return fromWide(mantissa, places);
}

Decimal Decimal::fromWide(Wide mantissa, int places)
{
    if (places > kMaxDecimalPlaces) {
        // Digits beyond the kept places: rounded off, a step at a time so the divisor fits.
        while (places > kMaxDecimalPlaces) {
            // Each step divides by at most 10^30, so the divisor stays far inside 128 bits even
            // for a large place count.
            const int step = places - kMaxDecimalPlaces > 30 ? 30 : places - kMaxDecimalPlaces;
            mantissa = dividedHalfAway(mantissa, powerOfTen128(step));
            places -= step;
        }
    }
    // Trailing zeros only change the scale, so dropping them may bring a wide mantissa back into
    // 64 bits without changing the value. The magnitude must be at most the int64 maximum, so the
    // int64 minimum is out of range here.
    while (magnitude(mantissa) > kLargest && places > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --places;
    }
    if (magnitude(mantissa) > kLargest)
        return outOfRange();
    Decimal d;
    d.mantissa_ = static_cast<std::int64_t>(mantissa);
    d.places_ = places;
    return d;
}

bool Decimal::align(const Decimal &a, const Decimal &b, Wide &ma, Wide &mb, int &places)
{
    // Returns false without touching the outputs when either operand is out of range.
    if (!a.isValid() || !b.isValid())
        return false;
    places = a.places_ > b.places_ ? a.places_ : b.places_;
    // Both have at most 18 digits and the places at most kMaxDecimalPlaces: the scaled
    // mantissas stay below 10^31.
    ma = static_cast<Wide>(a.mantissa_) * powerOfTen128(places - a.places_);
    mb = static_cast<Wide>(b.mantissa_) * powerOfTen128(places - b.places_);
    return true;
}

int Decimal::compare(const Decimal &a, const Decimal &b)
{
    // An out-of-range operand sorts below every number, and two of them are equal.
    if (!a.isValid() || !b.isValid())
        return a.isValid() ? 1 : (b.isValid() ? -1 : 0);
    Wide ma = 0;
    Wide mb = 0;
    int places = 0;
    // The result of align is not checked because both operands were checked valid just above.
    align(a, b, ma, mb, places);
    return ma < mb ? -1 : (ma > mb ? 1 : 0);
}

Decimal Decimal::operator-() const
{
    if (!isValid())
        return *this;
    return fromWide(-static_cast<Wide>(mantissa_), places_);
}

Decimal &Decimal::operator+=(const Decimal &other)
{
    // The common case of a running total in cents needs no scaling.
    if (places_ == other.places_ && isValid() && other.isValid()) {
        std::int64_t sum = 0;
        if (!__builtin_add_overflow(mantissa_, other.mantissa_, &sum)) {
            mantissa_ = sum;
            return *this;
        }
    }
    Wide ma = 0;
    Wide mb = 0;
    int places = 0;
    *this = align(*this, other, ma, mb, places) ? fromWide(ma + mb, places) : outOfRange();
    return *this;
}

Decimal &Decimal::operator-=(const Decimal &other) { return *this += -other; }

Decimal operator*(const Decimal &a, const Decimal &b)
{
    if (!a.isValid() || !b.isValid())
        return Decimal::outOfRange();
    // Two 64-bit factors always fit in 128 bits, so the product is exact before fromWide rounds or
    // refuses it.
    Wide product = static_cast<Wide>(a.mantissa_) * static_cast<Wide>(b.mantissa_);
    int places = a.places_ + b.places_;
    // 1,5 x 4,47 is 6,705 with three places, not 6,7050: the places a product shows are
    // the ones it has.
    while (places > 0 && product % 10 == 0) {
        product /= 10;
        --places;
    }
    return Decimal::fromWide(product, places);
}

Decimal Decimal::roundedHalfAway(int places) const
{
    // A value already at or under `places` is returned unchanged, not padded: 2,5 rounded to 2
    // places stays 2,5.
    if (!isValid() || places_ <= places)
        return *this;
    return fromWide(dividedHalfAway(mantissa_, powerOfTen128(places_ - places)), places);
}

std::string Decimal::toPlainString() const
{
    if (!isValid())
        return "nan";
    const bool negative = mantissa_ < 0;
    // The negation is done in unsigned arithmetic, so a negative mantissa is never negated as a
    // signed value.
    std::string digits = std::to_string(negative ? 0ull - static_cast<unsigned long long>(mantissa_)
                                                 : static_cast<unsigned long long>(mantissa_));
    // Pads so that at least one whole digit stays: mantissa 5 with 3 places becomes "0005", split
    // as "0" and "005", giving "0.005".
    if (static_cast<int>(digits.size()) <= places_)
        digits.insert(0, static_cast<std::size_t>(places_ - static_cast<int>(digits.size()) + 1), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(places_));
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(places_));
    // Trailing zeros are dropped: (150050, 2) gives "1500" and "50", printed as "1500.5".
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string out = negative ? "-" + whole : whole;
    if (!fraction.empty())
        out += '.' + fraction;
    return out;
}

QString Decimal::toFrench() const
{
    QString s = QString::fromStdString(toPlainString());
    // "nan" has no point and passes through unchanged.
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

double Decimal::toDouble() const
{
    if (!isValid())
        return std::numeric_limits<double>::quiet_NaN();
    const std::string s = toPlainString();
    double value = 0.0;
    // from_chars rounds correctly and ignores the process's locale.
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return outOfRange();
    char buf[64];
    // to_chars with no format gives the shortest text that reads back as the same double,
    // sometimes in exponent form ("1e-05"), which fromNumberText accepts.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return fromNumberText(std::string(buf, res.ptr));
}

Decimal Decimal::fromNumberText(const std::string &text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string digits;
    int fractionDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // Leading zeros are not kept in `digits` but are still counted as fraction digits:
            // "0.050" gives digits "50" and 3 places, so 0,050.
            if (!(digits.empty() && c == '0'))
                digits += c;
            if (point)
                ++fractionDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const char *first = text.data() + i + 1;
        if (*first == '+')
            ++first;
        const auto res = std::from_chars(first, text.data() + text.size(), exponent);
        // The exponent must run to the end of the text. A bare "e" or any character after the
        // exponent makes the whole text out of range, as does any stray character before it.
        if (res.ec != std::errc() || res.ptr != text.data() + text.size())
            return outOfRange();
    } else if (i != text.size()) {
        return outOfRange();
    }
    // A text with no nonzero digit, such as "0" or "-0.00", gives zero with no places.
    if (digits.empty())
        return Decimal();

    long long places = fractionDigits - exponent;
    // A positive net exponent becomes trailing zeros: "1.5e3" has digits "15", 1 fraction digit
    // and exponent 3, so places -2, giving "1500" with 0 places. More than 19 digits is refused
    // before the zeros are appended.
    if (places < 0) {
        if (static_cast<long long>(digits.size()) - places > 19)
            return outOfRange();
        digits.append(static_cast<std::size_t>(-places), '0');
        places = 0;
    }
    bool roundUp = false;
    // Cuts to 12 places and looks at the first dropped digit: "0.1234567890125" keeps 12 of its 13
    // digits, drops a '5' and rounds up to 0,123456789013. When keep is negative every digit is
    // dropped and no rounding happens, so the result is zero.
    if (places > kMaxDecimalPlaces) {
        const long long keep = static_cast<long long>(digits.size()) - (places - kMaxDecimalPlaces);
        roundUp = keep >= 0 && keep < static_cast<long long>(digits.size())
            && digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(keep > 0 ? static_cast<std::size_t>(keep) : 0);
        places = kMaxDecimalPlaces;
    }
    // 19 decimal digits always fit the wide type; fromWide then decides whether the value fits 64
    // bits.
    if (digits.size() > 19)
        return outOfRange();
    Wide m = 0;
    for (const char c : digits)
        m = m * 10 + (c - '0');
    if (roundUp)
        ++m;
    return fromWide(negative ? -m : m, static_cast<int>(places));
}

} // namespace moratix

#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace moratix {

// 10^n as a 128-bit integer (n up to 38): the divisor of a mantissa of n places, for the
// few computations that must see past 18 digits before they round.
__int128 powerOfTen128(int n);

// An exact decimal number: an integer mantissa and a count of decimal places. Amounts and
// rates are kept as the decimals typed or read ("4,26" is 4.26, not the nearest binary
// fraction), so that a sum of cents is a sum of cents and a half cent is a half cent when
// the statement rounds it.
//
// Sums and products are exact. A result that does not fit (more than 18 digits in all) is
// "out of range", a state that every later operation keeps, so that a calculation run on a
// hostile amount ends out of range instead of wrapping round; the run checks it once at
// the end. Numbers read from text keep at most kMaxDecimalPlaces places, rounding the rest
// half away from zero: that many places are far beyond any rate or amount, and they dissolve
// the binary noise of figures an older version wrote with seventeen digits.
class Decimal {
public:
    static constexpr int kMaxDecimalPlaces = 12;

    constexpr Decimal() = default;
    // Whole numbers are exact and convert silently: `amount < 0`, `rate * 2`.
    constexpr Decimal(int units) : mantissa_(units) {}
    // A binary fraction is never taken for a decimal, nor cut to a whole number on the way.
    Decimal(double) = delete;
    Decimal(float) = delete;
    Decimal(long double) = delete;
    // A literal in the code or a test, "4.26" or "4,26"; a text that is not wholly a number is
    // out of range, which no test or code path takes for a figure.
    explicit Decimal(const char *text);

    static Decimal fromScaled(std::int64_t mantissa, int places);
    static Decimal outOfRange();

    bool isValid() const { return places_ >= 0; }
    std::int64_t mantissa() const { return mantissa_; }
    int places() const { return places_; }
    int sign() const { return mantissa_ > 0 ? 1 : (mantissa_ < 0 ? -1 : 0); }
    bool isZero() const { return isValid() && mantissa_ == 0; }

    Decimal operator-() const;
    Decimal &operator+=(const Decimal &other);
    Decimal &operator-=(const Decimal &other);
    friend Decimal operator+(Decimal a, const Decimal &b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal &b) { return a -= b; }
    friend Decimal operator*(const Decimal &a, const Decimal &b);

    // Out-of-range numbers compare as equal to each other and below every number, so that
    // sorting and lookups stay well defined; the run refuses them before anyone sees them.
    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend bool operator!=(const Decimal &a, const Decimal &b) { return compare(a, b) != 0; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return compare(a, b) < 0; }
    friend bool operator<=(const Decimal &a, const Decimal &b) { return compare(a, b) <= 0; }
    friend bool operator>(const Decimal &a, const Decimal &b) { return compare(a, b) > 0; }
    friend bool operator>=(const Decimal &a, const Decimal &b) { return compare(a, b) >= 0; }

    // Rounded half away from zero to `places` decimal places (1,005 gives 1,01; -2,5 gives -3).
    Decimal roundedHalfAway(int places) const;

    // The exact value with a point and no trailing zeros ("-1500.5", "7.11", "12"); "nan"
    // when out of range, which no reader takes for a number.
    std::string toPlainString() const;
    // The same with a decimal comma, as the program's files and fields write numbers.
    QString toFrench() const;
    // The double nearest to the value, for the writers whose format holds binary numbers
    // (SQLite REAL, workbook cells): printed with its shortest form it reads back as this
    // decimal. NaN when out of range.
    double toDouble() const;

    // The decimal a double prints as in its shortest form: 756.59 for the double nearest
    // to it. How figures come back from a binary store that was written from decimals.
    static Decimal fromDouble(double value);

    // The text "[+-]digits[.digits][e[+-]digits]" of the leading-number parse, exactly.
    static Decimal fromNumberText(const std::string &text);

private:
    static int compare(const Decimal &a, const Decimal &b);
    // Both brought to the same number of places; false when one of them cannot be.
    static bool align(const Decimal &a, const Decimal &b, __int128 &ma, __int128 &mb, int &places);
    static Decimal fromWide(__int128 mantissa, int places);

    std::int64_t mantissa_ = 0;
    int places_ = 0; // -1: out of range
};

} // namespace moratix

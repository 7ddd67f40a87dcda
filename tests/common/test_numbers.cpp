/*
 * Checks number reading and writing. leadingNumber reads a point as the decimal mark and
 * leadingNumberFrench a comma, and both read only the number a text starts with. isNumericText
 * requires the whole text to be a number. formatNumber's masks and formatRate write French figures
 * with half-away rounding. Decimal's arithmetic is checked as exact, and a value out of range
 * stays out of range through later steps. printFormInteger's output is checked both as text and as
 * read back by leadingNumber.
 */
#include "core/common/numbermasks.h"
#include "core/common/numberparse.h"

#include <QtTest>

#include <cmath>

using namespace moratix;

Q_DECLARE_METATYPE(moratix::NumberMask)

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void leading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("dotted");  // leadingNumber
        QTest::addColumn<double>("french");  // leadingNumberFrench

        // Text with no leading number reads as 0 and not as a failure, in both forms.
        QTest::newRow("empty gives 0") << "" << 0.0 << 0.0;
        QTest::newRow("words give 0") << "abc" << 0.0 << 0.0;
        QTest::newRow("leading blanks") << "   12.5" << 12.5 << 12.5;
        QTest::newRow("stops at a letter") << "12.5abc" << 12.5 << 12.5;
        QTest::newRow("stops at a percent sign") << "3 %" << 3.0 << 3.0;
        // A blank between digits is skipped as grouping, so "10 000.50" is one number and not 10.
        QTest::newRow("blanks between digits") << "10 000.50" << 10000.5 << 10000.5;
        // The no-break blank groups digits in both forms. The comma then ends the dotted read at
        // 1234, while the French read takes it as the decimal mark.
        QTest::newRow("no-break blank between digits") << QString::fromUtf8("1\u00a0234,5") << 1234.0 << 1234.5;
        QTest::newRow("decimal comma") << "4,22" << 4.0 << 4.22;
        QTest::newRow("grouped French amount") << "1 234 567,89" << 1234567.0 << 1234567.89;
        QTest::newRow("negative") << "-3.25" << -3.25 << -3.25;
        // A blank may sit between the sign and the digits.
        QTest::newRow("blank after the sign") << "- 4" << -4.0 << -4.0;
        QTest::newRow("plus sign") << "+7" << 7.0 << 7.0;
        QTest::newRow("point first") << ".5" << 0.5 << 0.5;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2 << 1.2;
        // In the French form the comma is the decimal mark, so, as with the point, a second one
        // ends the number at 1,2.
        QTest::newRow("second comma ends it") << "1,2,3" << 1.0 << 1.2;
        QTest::newRow("sign alone") << "-" << 0.0 << 0.0;
        QTest::newRow("point alone") << "." << 0.0 << 0.0;
        QTest::newRow("exponent") << "1e3" << 1000.0 << 1000.0;
        // An "e" counts as an exponent only when digits follow. Otherwise the read stops before
        // it.
        QTest::newRow("e without digits is not an exponent") << "5e" << 5.0 << 5.0;
        // The read stops at the ";", so a rate file's line gives the rate and leaves the rest.
        QTest::newRow("rate file tail") << "3,5;x" << 3.0 << 3.5;
        // A value too large reads as an infinity of its sign, and one too small reads as 0.
        // Neither is reported as a failure.
        QTest::newRow("beyond the largest double") << "-1e999" << -HUGE_VAL << -HUGE_VAL;
        QTest::newRow("many digits beyond the largest") << QString(400, QLatin1Char('9')) << HUGE_VAL << HUGE_VAL;
        QTest::newRow("below the smallest double is 0") << "-1e-999" << 0.0 << 0.0;
        QTest::newRow("leading zeros below the smallest") << "0.000001e-999" << 0.0 << 0.0;
        // This is the form printFormInteger writes, which leadingNumber must read back, as the
        // printForm test also checks.
        QTest::newRow("print-form integer") << " 12 " << 12.0 << 12.0;
    }

    void leading()
    {
        QFETCH(QString, text);
        QFETCH(double, dotted);
        QFETCH(double, french);
        QCOMPARE(leadingNumber(text), dotted);
        QCOMPARE(leadingNumberFrench(text), french);
    }

    void numericText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");

        // isNumericText accepts either decimal mark and grouping blanks, but the whole trimmed
        // text must be the number.
        QTest::newRow("decimal comma") << "12,50" << true;
        QTest::newRow("decimal point") << "12.50" << true;
        QTest::newRow("blanks around") << " 12,5 " << true;
        QTest::newRow("grouped") << "1 000,00" << true;
        QTest::newRow("negative") << "-3,5" << true;
        QTest::newRow("trailing letter") << "12a" << false;
        // A currency sign after the number makes the text non-numeric, unlike the leading reads
        // above.
        QTest::newRow("currency sign") << "12 \u20ac" << false;
        QTest::newRow("two commas") << "1,2,3" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("comma alone") << "," << false;
        QTest::newRow("sign alone") << "-" << false;
    }

    void numericText()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QCOMPARE(isNumericText(text), numeric);
    }

    // Figures are exact decimals: a tie is a tie (1,005 gives 1,01), which the binary
    // doubles of old could not promise.
    void masks_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<NumberMask>("mask");
        QTest::addColumn<QString>("expected");

        const auto a2 = NumberMask::Amount2;  // "### ### ##0.00"
        const auto a0 = NumberMask::Amount0;  // "### ### ##0"
        const auto r2 = NumberMask::Rate2;    // "#0.00"

        QTest::newRow("zero amount") << "0" << a2 << "0,00";
        QTest::newRow("below a thousand") << "999.5" << a2 << "999,50";
        QTest::newRow("one group") << "1000" << a2 << "1 000,00";
        QTest::newRow("millions") << "1234567.891" << a2 << "1 234 567,89";
        // The pattern widens to hold more digits than its own places.
        QTest::newRow("wider than the mask") << "1234567890" << a2 << "1 234 567 890,00";
        QTest::newRow("negative amount") << "-1234.5" << a2 << "-1 234,50";
        QTest::newRow("tie rounds up") << "0.125" << a2 << "0,13";
        QTest::newRow("negative tie rounds away from zero") << "-0.125" << a2 << "-0,13";
        QTest::newRow("1.005 is a tie") << "1.005" << a2 << "1,01";
        // 999,995 rounds up to 1000,00, and the carry adds a group.
        QTest::newRow("999.995 carries into a group") << "999.995" << a2 << "1 000,00";
        // The digits past the third place are not rounded first, so 999999,994999 stays below the
        // tie and gives 999 999,99.
        QTest::newRow("999999.994999 stays below") << "999999.994999" << a2 << "999 999,99";
        // -0,004 rounds to zero and prints with no minus sign.
        QTest::newRow("tiny negative shows no minus") << "-0.004" << a2 << "0,00";
        QTest::newRow("eighteen digits") << "9999999999999999.99" << a2 << "9 999 999 999 999 999,99";

        // Amount0 has no decimal places, so its ties round whole units away from zero, as 2,5
        // gives 3 and -2,5 gives -3.
        QTest::newRow("Pacific franc") << "1234567" << a0 << "1 234 567";
        QTest::newRow("Pacific franc, half up") << "2.5" << a0 << "3";
        QTest::newRow("Pacific franc, 3.5") << "3.5" << a0 << "4";
        QTest::newRow("Pacific franc, negative half") << "-2.5" << a0 << "-3";
        QTest::newRow("Pacific franc, carry into a group") << "999.5" << a0 << "1 000";
        QTest::newRow("Pacific franc, small") << "0.4" << a0 << "0";

        QTest::newRow("rate") << "4.5" << r2 << "4,50";
        QTest::newRow("rate zero") << "0" << r2 << "0,00";
        // The rate pattern has no grouping, so 1234,50 stays in one run.
        QTest::newRow("rate is not grouped") << "1234.5" << r2 << "1234,50";
        QTest::newRow("rate 12.345 is a tie") << "12.345" << r2 << "12,35";
        QTest::newRow("negative rate") << "-0.5" << r2 << "-0,50";
    }

    void masks()
    {
        QFETCH(QString, value);
        QFETCH(NumberMask, mask);
        QFETCH(QString, expected);
        QCOMPARE(formatNumber(leadingDecimal(value), mask), expected);
    }

    // A rate on the statement shows the decimals it has, two at least.
    void rates_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");

        // formatRate writes at least two decimals and keeps any further ones the value has,
        // dropping trailing zeros past the second.
        QTest::newRow("whole") << "12" << "12,00";
        QTest::newRow("one decimal") << "4.5" << "4,50";
        QTest::newRow("two decimals") << "4.47" << "4,47";
        QTest::newRow("L211-18: 1,5 x 4,47") << "6.705" << "6,705";
        QTest::newRow("four decimals") << "0.1234" << "0,1234";
        QTest::newRow("trailing zeros beyond two are dropped") << "3.1000" << "3,10";
        QTest::newRow("negative") << "-0.25" << "-0,25";
    }

    void rates()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(formatRate(leadingDecimal(value)), expected);
    }

    // The decimal of a text: exact, its places kept, written back in the same form.
    void decimals_data()
    {
        QTest::addColumn<QString>("text");    // read by the French form
        QTest::addColumn<QString>("written"); // toFrench
        QTest::addColumn<bool>("valid");

        QTest::newRow("rate") << "4,26" << "4,26" << true;
        QTest::newRow("amount with a half") << "1500,5" << "1500,5" << true;
        QTest::newRow("grouped payment") << "-1 500,50" << "-1500,5" << true;
        // A Decimal does not keep trailing zeros, so 12,500 writes back as 12,5.
        QTest::newRow("trailing zeros are not kept") << "12,500" << "12,5" << true;
        QTest::newRow("zero") << "0" << "0" << true;
        QTest::newRow("minus zero") << "-0" << "0" << true;
        // Text with no number gives a valid 0, as the leading reads do.
        QTest::newRow("no number") << "abc" << "0" << true;
        QTest::newRow("exponent") << "1,5e3" << "1500" << true;
        QTest::newRow("negative exponent") << "15e-3" << "0,015" << true;
        // Only twelve places are kept. The digits past the twelfth round away, and 0,300000000000
        // writes as 0,3.
        QTest::newRow("seventeen-digit noise of an older file rounds away")
            << "0,30000000000000004" << "0,3" << true;
        // The thirteenth place is a 5, a tie, so the twelfth rounds up from 1 to 2.
        QTest::newRow("twelve places kept, the thirteenth rounds") << "0,0000000000015" << "0,000000000002" << true;
        QTest::newRow("below the places kept is 0") << "1e-999" << "0" << true;
        QTest::newRow("eighteen digits") << "999999999999999999" << "999999999999999999" << true;
        // A value out of range is invalid and writes as "nan".
        QTest::newRow("twenty digits are out of range") << "99999999999999999999" << "nan" << false;
        QTest::newRow("1e308 is out of range") << "1e308" << "nan" << false;
        QTest::newRow("10,000 digits are out of range") << QString(10000, QLatin1Char('9')) << "nan" << false;
    }

    void decimals()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QFETCH(bool, valid);
        const Decimal d = leadingDecimalFrench(text);
        QCOMPARE(d.isValid(), valid);
        QCOMPARE(d.toFrench(), written);
        if (valid)
            QCOMPARE(leadingDecimalFrench(written), d);
    }

    // Sums and products are exact; what does not fit stays out of range through every
    // later step, and a product keeps only the places it has.
    void arithmetic()
    {
        // Exact decimals: 0,1 + 0,2 is exactly 0,3, which binary doubles do not give.
        QCOMPARE(Decimal("0.1") + Decimal("0.2"), Decimal("0.3"));
        QCOMPARE(Decimal("4.47") * Decimal("1.5"), Decimal("6.705"));
        // The product 6,705 reports three places, the digits it has.
        QCOMPARE((Decimal("4.47") * Decimal("1.5")).places(), 3);
        QCOMPARE(Decimal("2.11") + Decimal(5), Decimal("7.11"));
        QCOMPARE(Decimal("7.11").toDouble(), 7.11);
        // fromDouble gives the decimal the double was written as, 756,59, and not its binary
        // expansion.
        QCOMPARE(Decimal::fromDouble(756.59), Decimal("756.59"));
        QVERIFY(Decimal("-0.01") < Decimal(0));
        QVERIFY(Decimal("10") > Decimal("9.999999999999"));
        QCOMPARE(Decimal("1.005").roundedHalfAway(2), Decimal("1.01"));
        QCOMPARE(Decimal("-2.5").roundedHalfAway(0), Decimal(-3));

        const Decimal big("999999999999999999");
        // 10^18 is still in range, while the largest signed 64-bit value plus one is not.
        QVERIFY((big + Decimal(1)).isValid());
        QVERIFY(!(Decimal("9223372036854775807") + Decimal(1)).isValid());
        QVERIFY(!(big * Decimal(10)).isValid());
        // Subtracting an out-of-range value from itself stays out of range and does not give 0.
        QVERIFY(!(big * Decimal(10) - big * Decimal(10)).isValid());
        // Multiplying by zero does not bring an out-of-range value back into range.
        QVERIFY(!(Decimal::outOfRange() * Decimal(0)).isValid());
        // A sixteen-digit whole part with twelve places does not fit, so the sum is out of range
        // instead of losing the small part.
        QVERIFY(!(Decimal("0.000000000001") + Decimal("9999999999999999")).isValid());
    }

    void printForm_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");

        // Non-negative values get a leading blank where the minus would go, and every value gets a
        // trailing blank.
        QTest::newRow("zero") << 0 << " 0 ";
        QTest::newRow("one") << 1 << " 1 ";
        QTest::newRow("two digits") << 12 << " 12 ";
        QTest::newRow("minus one") << -1 << "-1 ";
        QTest::newRow("16-bit maximum") << 32767 << " 32767 ";
        QTest::newRow("16-bit minimum") << -32768 << "-32768 ";
    }

    void printForm()
    {
        QFETCH(int, value);
        QFETCH(QString, expected);
        QCOMPARE(printFormInteger(value), expected);
        // leadingNumber skips the blanks and reads the integer back exactly, across the 16-bit
        // range.
        QCOMPARE(leadingNumber(expected), static_cast<double>(value));
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"

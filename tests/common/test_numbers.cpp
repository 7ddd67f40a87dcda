#include "common/numbermasks.h"
#include "common/numberparse.h"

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

        QTest::newRow("empty gives 0") << "" << 0.0 << 0.0;
        QTest::newRow("words give 0") << "abc" << 0.0 << 0.0;
        QTest::newRow("leading blanks") << "   12.5" << 12.5 << 12.5;
        QTest::newRow("stops at a letter") << "12.5abc" << 12.5 << 12.5;
        QTest::newRow("stops at a percent sign") << "3 %" << 3.0 << 3.0;
        QTest::newRow("blanks between digits") << "10 000.50" << 10000.5 << 10000.5;
        QTest::newRow("no-break blank between digits") << QString::fromUtf8("1\u00a0234,5") << 1234.0 << 1234.5;
        QTest::newRow("decimal comma") << "4,22" << 4.0 << 4.22;
        QTest::newRow("grouped French amount") << "1 234 567,89" << 1234567.0 << 1234567.89;
        QTest::newRow("negative") << "-3.25" << -3.25 << -3.25;
        QTest::newRow("blank after the sign") << "- 4" << -4.0 << -4.0;
        QTest::newRow("plus sign") << "+7" << 7.0 << 7.0;
        QTest::newRow("point first") << ".5" << 0.5 << 0.5;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2 << 1.2;
        QTest::newRow("second comma ends it") << "1,2,3" << 1.0 << 1.2;
        QTest::newRow("sign alone") << "-" << 0.0 << 0.0;
        QTest::newRow("point alone") << "." << 0.0 << 0.0;
        QTest::newRow("exponent") << "1e3" << 1000.0 << 1000.0;
        QTest::newRow("e without digits is not an exponent") << "5e" << 5.0 << 5.0;
        QTest::newRow("rate file tail") << "3,5;x" << 3.0 << 3.5;
        QTest::newRow("beyond the largest double") << "-1e999" << -HUGE_VAL << -HUGE_VAL;
        QTest::newRow("many digits beyond the largest") << QString(400, QLatin1Char('9')) << HUGE_VAL << HUGE_VAL;
        QTest::newRow("below the smallest double is 0") << "-1e-999" << 0.0 << 0.0;
        QTest::newRow("leading zeros below the smallest") << "0.000001e-999" << 0.0 << 0.0;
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

        QTest::newRow("decimal comma") << "12,50" << true;
        QTest::newRow("decimal point") << "12.50" << true;
        QTest::newRow("blanks around") << " 12,5 " << true;
        QTest::newRow("grouped") << "1 000,00" << true;
        QTest::newRow("negative") << "-3,5" << true;
        QTest::newRow("trailing letter") << "12a" << false;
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

    void masks_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<NumberMask>("mask");
        QTest::addColumn<QString>("expected");

        const auto a2 = NumberMask::Amount2;  // "### ### ##0.00"
        const auto a0 = NumberMask::Amount0;  // "### ### ##0"
        const auto r2 = NumberMask::Rate2;    // "#0.00"

        QTest::newRow("zero amount") << 0.0 << a2 << "0,00";
        QTest::newRow("below a thousand") << 999.5 << a2 << "999,50";
        QTest::newRow("one group") << 1000.0 << a2 << "1 000,00";
        QTest::newRow("millions") << 1234567.891 << a2 << "1 234 567,89";
        QTest::newRow("wider than the mask") << 1234567890.0 << a2 << "1 234 567 890,00";
        QTest::newRow("negative amount") << -1234.5 << a2 << "-1 234,50";
        QTest::newRow("tie rounds up, 0.125 is exact") << 0.125 << a2 << "0,13";
        QTest::newRow("negative tie rounds away from zero") << -0.125 << a2 << "-0,13";
        QTest::newRow("1.005 lies just below the tie") << 1.005 << a2 << "1,00";
        QTest::newRow("999.995 lies just above the tie, carries into a group") << 999.995 << a2 << "1 000,00";
        QTest::newRow("999999.995 lies just below the tie") << 999999.995 << a2 << "999 999,99";
        QTest::newRow("tiny negative shows no minus") << -0.004 << a2 << "0,00";

        QTest::newRow("Pacific franc") << 1234567.0 << a0 << "1 234 567";
        QTest::newRow("Pacific franc, half up") << 2.5 << a0 << "3";
        QTest::newRow("Pacific franc, 3.5") << 3.5 << a0 << "4";
        QTest::newRow("Pacific franc, negative half") << -2.5 << a0 << "-3";
        QTest::newRow("Pacific franc, carry into a group") << 999.5 << a0 << "1 000";
        QTest::newRow("Pacific franc, small") << 0.4 << a0 << "0";

        QTest::newRow("rate") << 4.5 << r2 << "4,50";
        QTest::newRow("rate zero") << 0.0 << r2 << "0,00";
        QTest::newRow("rate is not grouped") << 1234.5 << r2 << "1234,50";
        QTest::newRow("single-precision rate 4.22") << static_cast<double>(4.22f) << r2 << "4,22";
        QTest::newRow("rate 12.345 lies above the tie") << 12.345 << r2 << "12,35";
        QTest::newRow("negative rate") << -0.5 << r2 << "-0,50";
    }

    void masks()
    {
        QFETCH(double, value);
        QFETCH(NumberMask, mask);
        QFETCH(QString, expected);
        QCOMPARE(formatNumber(value, mask), expected);
    }

    void fixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("rounded");

        QTest::newRow("exact tie") << 0.125 << 2 << "0.13" << 0.13;
        QTest::newRow("2.675 lies below the tie") << 2.675 << 2 << "2.67" << 2.67;
        QTest::newRow("negative tie") << -0.125 << 2 << "-0.13" << -0.13;
        QTest::newRow("units") << 1234.5 << 0 << "1235" << 1235.0;
        QTest::newRow("no negative zero") << -0.001 << 2 << "0.00" << 0.0;
    }

    void fixed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(double, rounded);
        QCOMPARE(formatFixed(value, decimals), text);
        QCOMPARE(roundHalfAway(value, decimals), rounded);
    }

    void floatFrench_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("4.22") << 4.22f << "4,22";
        QTest::newRow("0.04") << 0.04f << "0,04";
        QTest::newRow("10.26") << 10.26f << "10,26";
        QTest::newRow("half") << 0.5f << "0,5";
        QTest::newRow("whole number") << 12.0f << "12";
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("negative zero") << -0.0f << "0";
        QTest::newRow("negative") << -0.75f << "-0,75";
        QTest::newRow("shifted and multiplied rate") << (0.5f + 3.0f) * 2.0f << "7";
    }

    void floatFrench()
    {
        QFETCH(float, value);
        QFETCH(QString, expected);
        QCOMPARE(formatFloatFrench(value), expected);
        // What is written must read back as the same single.
        QCOMPARE(static_cast<float>(leadingNumberFrench(expected)), value);
    }

    void doubleFrench_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("amount with a half") << 1500.5 << "1500,5";
        QTest::newRow("payment") << -1500.5 << "-1500,5";
        QTest::newRow("cents") << 1234567.89 << "1234567,89";
        QTest::newRow("whole") << 100.0 << "100";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("binary noise hidden by 15 digits") << 0.1 + 0.2 << "0,3";
        QTest::newRow("large amount") << 123456789012.34 << "123456789012,34";
    }

    void doubleFrench()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(formatDoubleFrench(value), expected);
    }

    // What a case file holds reads back as the very amount: fifteen digits where they
    // suffice, seventeen where they would not.
    void doubleFrenchExact_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("payment") << -1500.5 << "-1500,5";
        QTest::newRow("typed to the cent") << 123456789012.34 << "123456789012,34";
        QTest::newRow("sixteen digits") << 1234567890123.456 << "1234567890123,4561";
        QTest::newRow("exponent form") << -1.1111111111111112e96 << "-1,1111111111111112e+96";
        QTest::newRow("binary noise kept") << 0.1 + 0.2 << "0,30000000000000004";
    }

    void doubleFrenchExact()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        const QString text = formatDoubleFrenchExact(value);
        QCOMPARE(text, expected);
        QCOMPARE(leadingNumberFrench(text), value);
    }

    void printForm_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");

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
        QCOMPARE(leadingNumber(expected), static_cast<double>(value));
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"

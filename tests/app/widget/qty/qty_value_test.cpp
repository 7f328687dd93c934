/*
 * Pins down the number type behind the quantity fields: how a value is written as text, read back,
 * added, subtracted, compared and converted between whole number and real. The functions keep no
 * state, so each test is a table or a list of independent calls. Values are compared exactly,
 * without a tolerance, and the kind counts as part of the value.
 */
#include "widget/qty/qty_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

// Lets GoogleTest name the kind in a failure message, without which 3 and 3.0 could be mistaken
// for each other.
inline void PrintTo(const QtyValue& v, std::ostream* os)
{
    *os << qty::numberText(v).toStdString() << (v.isInt() ? " (int)" : " (real)");
}

namespace {

struct TextCase {
    QtyValue value;
    const char* text;
};

TEST(QtyValueTest, NumberTextIsShortestRoundTripWithPointAndExponentThresholds)
{
    // The exponent form starts below 1e-6 and at 1e21: 1e-6 and 1e20 are written out, 1e-7 and
    // 1e21 are not. A real written out keeps a ".0" when it is whole, which tells it from a whole
    // number.
    const TextCase cases[] = {
        {5, "5"},          {-12, "-12"},        {2.0, "2.0"},          {0.3, "0.3"},
        {0.1 + 0.2, "0.30000000000000004"},     {3.0, "3.0"},          {-2.5, "-2.5"},
        {0.125, "0.125"},  {1e-6, "0.000001"},  {1e-7, "1e-7"},        {1.5e-7, "1.5e-7"},
        {1e21, "1e+21"},   {1e20, "100000000000000000000.0"},          {123456.789, "123456.789"},
        {0.0, "0.0"},      {2.36, "2.36"},      {-1.5e-9, "-1.5e-9"},  {1.25e22, "1.25e+22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qty::numberText(c.value), QString::fromLatin1(c.text));
    }
}

TEST(QtyValueTest, FixedTextRoundsCorrectlyFromTheStoredValue)
{
    // Rounding looks at the stored double, so 1.005, stored slightly below that, gives "1.00". A
    // negative value that rounds to zero keeps its sign, as in "-0.0".
    const struct {
        QtyValue value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.36, 1, "2.4"}, {2.35, 1, "2.4"},  // 2.35 is stored above .35
        {2.25, 1, "2.3"}, {-2.25, 1, "-2.3"}, // exact halves go away from zero
        {9.96, 1, "10.0"}, {0.0, 2, "0.00"},
        {1.005, 2, "1.00"}, {3, 0, "3"},    {3.0, 0, "3"}, {3.0, 1, "3.0"}, {5, 2, "5.00"},
        {-0.04, 1, "-0.0"}, {0.3, 1, "0.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qty::fixedText(c.value, c.decimals), QString::fromLatin1(c.text));
    }
}

TEST(QtyValueTest, CountDecimalPlacesFollowsTheTextForm)
{
    // Digits after the point and the exponent are combined: 1.5e-7 has 1 + 7 = 8 places. For
    // 1.25e22 that would be 2 - 22, so the count stops at 0. The real 2.0 has one place because
    // its text does.
    const struct {
        QtyValue value;
        int places;
    } cases[] = {{5, 0}, {2.0, 1}, {0.125, 3}, {1e-7, 7}, {1.5e-7, 8}, {1e21, 0}, {0.1, 1}, {1.25e22, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(qty::numberText(c.value).toStdString());
        EXPECT_EQ(qty::countDecimalPlaces(c.value), c.places);
    }
}

TEST(QtyValueTest, PrecisionArithmeticIsExactInDecimals)
{
    // The last argument is the number of decimals of the result. A plain double sum would be
    // 0.30000000000000004 here.
    EXPECT_EQ(qty::addWithPrecision(0.2, 0.1, 1), 0.3);
    EXPECT_EQ(qty::redWithPrecision(0.3, 0.1, 1), 0.2);
    EXPECT_EQ(qty::addWithPrecision(2.26, 0.1, 2), 2.36);
    EXPECT_EQ(qty::redWithPrecision(-4.9, 0.1, 1), -5.0);
    // Halves round away from zero.
    EXPECT_EQ(qty::addWithPrecision(0.25, 0, 1), 0.3);
    EXPECT_EQ(qty::redWithPrecision(-0.25, 0, 1), -0.3);
}

TEST(QtyValueTest, ParsingTakesWholeNumbersFirstThenReals)
{
    EXPECT_EQ(qty::parseNumber(QStringLiteral(" 12 ")), QtyValue(12));
    EXPECT_EQ(qty::parseNumber(QStringLiteral("-5")), QtyValue(-5));
    EXPECT_EQ(qty::parseNumber(QStringLiteral("3.0")), QtyValue(3.0));
    EXPECT_EQ(qty::parseNumber(QStringLiteral("5.")), QtyValue(5.0));
    EXPECT_EQ(qty::parseNumber(QStringLiteral(".5")), QtyValue(0.5));
    EXPECT_EQ(qty::parseNumber(QStringLiteral("1e3")), QtyValue(1000.0));
    // Infinity and NaN are refused although common number parsers take these words, and a comma
    // does not serve as a decimal point.
    for (const char* bad : {"", "-", ".", "1.2.3", "abc", "1,5", "--1", "inf", "nan"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(qty::parseNumber(QString::fromLatin1(bad)).has_value());
    }
}

TEST(QtyValueTest, KindsCompareWithPromotionButDifferInEquality)
{
    EXPECT_TRUE(QtyValue(3) < QtyValue(3.5));
    // Order promotes to real and equality does not, so 10 and 10.0 are neither less nor greater
    // than each other and still unequal.
    EXPECT_TRUE(QtyValue(10) >= QtyValue(10.0));
    EXPECT_FALSE(QtyValue(3) == QtyValue(3.0));
    // Conversion cuts towards zero, so -2.9 becomes -2 and not -3.
    EXPECT_EQ(QtyValue(2.9).as(QtyOutputType::Integer), QtyValue(2));
    EXPECT_EQ(QtyValue(-2.9).as(QtyOutputType::Integer), QtyValue(-2));
    EXPECT_EQ(QtyValue(3).as(QtyOutputType::Double), QtyValue(3.0));
}

TEST(QtyValueTest, AWholeNumberOfARealBeyondItsRangeStopsAtTheRangesEnd)
{
    // A twenty-digit number typed into a whole-number field.
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    constexpr qint64 bottom = std::numeric_limits<qint64>::min();
    // Converting a double outside the target range is undefined in C++, so the ends matter.
    // 9223372036854775808.0 is one above the largest qint64 and stops there, its negative is
    // exactly the smallest, and NaN becomes 0.
    const struct {
        double real;
        qint64 whole;
    } cases[] = {
        {1.12346e19, top}, {9223372036854775808.0, top}, {std::numeric_limits<double>::infinity(), top},
        {-1e30, bottom},   {-9223372036854775808.0, bottom}, {std::nan(""), 0},
        {9.2e18, qint64(9.2e18)}, {-7.9, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.real);
        EXPECT_EQ(QtyValue(c.real).toInt(), c.whole);
        EXPECT_EQ(QtyValue(c.real).as(QtyOutputType::Integer), QtyValue(c.whole));
    }
}

} // namespace

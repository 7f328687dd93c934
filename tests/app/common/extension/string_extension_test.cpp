#include "common/extension/string_extension.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

TEST(StringExtension, NotWordFirstCharacter)
{
    const struct {
        QString text;
        bool expected;
    } cases[] = {
        {QStringLiteral("A"), true},          {QStringLiteral("!x"), true},      {QStringLiteral("~"), true},
        {QStringLiteral(" a"), false},        {QStringLiteral("\x7f"), false},   {QString(), false},
        {QStringLiteral("中文"), false},      {QString(QChar(0xFF01)), true},    {QString(QChar(0xFF5E)), true},
        {QString(QChar(0xFF5F)), false},      {QString(QChar(0xFF00)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(StringEX::notWord(c.text), c.expected);
    }
}

class TextSizeTest : public ::testing::Test {
protected:
    TextSizeTest() { font.setPixelSize(20); }
    QFont font;
};

TEST_F(TextSizeTest, LinesAndLineHeight)
{
    const QFontMetricsF metrics(font);
    const double natural = metrics.ascent() + metrics.descent();
    const QString twoLines = QStringLiteral("first\nsecond");

    const QSizeF plain = StringEX::textSize(twoLines, font);
    EXPECT_DOUBLE_EQ(plain.height(), 2 * natural);
    EXPECT_GT(plain.width(), 0);

    EXPECT_DOUBLE_EQ(StringEX::textSize(twoLines, font, {.maxLine = 1}).height(), natural);

    // Line height 2 × 20 px: the extra leading counts between lines only, unless asked for.
    EXPECT_DOUBLE_EQ(StringEX::textSize(twoLines, font, {.lineHeight = 2.0}).height(), 40 + natural);
    EXPECT_DOUBLE_EQ(
        StringEX::textSize(twoLines, font, {.lineHeight = 2.0, .ignoreAscentAndDescent = false}).height(), 80);
}

TEST_F(TextSizeTest, MaxWidthWrapsAndBoundsTheWidth)
{
    const QString text = QStringLiteral("one two three four five six");
    const QSizeF free = StringEX::textSize(text, font);
    const QSizeF bounded = StringEX::textSize(text, font, {.maxWidth = free.width() / 2});
    EXPECT_LE(bounded.width(), free.width() / 2);
    EXPECT_GT(bounded.height(), free.height());
    EXPECT_EQ(StringEX::textSize(QStringLiteral("a"), font, {.maxWidth = 1000}).width(),
              StringEX::textSize(QStringLiteral("a"), font).width());
}

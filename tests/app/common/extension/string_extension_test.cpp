/*
 * Checks the preparing of text for layout, the test on a text's first character, and the measuring
 * of text in a font. The layout tests look at where break characters are put and where long text
 * is cut. The measuring tests share one font through a fixture and compare heights with its own
 * metrics, so they hold for whatever font the machine supplies.
 */
#include "common/extension/string_extension.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

TEST(StringExtension, LayoutTextIsBoundedAndBreakable)
{
    const QChar zwsp(0x200B);
    // Ordinary text only has its line feeds turned into line separators.
    EXPECT_EQ(StringEX::layoutText(QStringLiteral("a b\nc")), QStringLiteral("a b") + QChar::LineSeparator + u'c');
    // A run without white space gets a break chance after every 1,024 characters.
    const QString run = StringEX::layoutText(QString(3000, u'x'));
    // The breaks come after characters 1,024 and 2,048; a third would need 3,072.
    EXPECT_EQ(run.count(zwsp), 2);
    EXPECT_EQ(run.indexOf(zwsp), 1024);
    // White space starts the count again, so two runs of 1,000 stay below the limit although the
    // text is longer than 1,024.
    EXPECT_EQ(StringEX::layoutText(QString(1000, u'x') + u' ' + QString(1000, u'x')).count(zwsp), 0);
    // Never between the halves of a surrogate pair.
    QString pairs;
    // Each of these characters takes two UTF-16 units, so the text has 1,200 units and passes the
    // limit.
    for (int i = 0; i < 600; ++i)
        pairs += QString::fromUcs4(U"\U0001F600", 1);
    const QString laidOut = StringEX::layoutText(pairs);
    for (qsizetype i = laidOut.indexOf(zwsp); i >= 0; i = laidOut.indexOf(zwsp, i + 1))
        EXPECT_TRUE(laidOut.at(i - 1).isLowSurrogate());
    // Text past the bound is left off, without a lone half of a pair at the end.
    const QString huge = StringEX::layoutText(QString(StringEX::kMaxLaidOutChars * 2, u' '));
    EXPECT_EQ(huge.size(), StringEX::kMaxLaidOutChars);
    // The blanks leave room for one unit, which only the first half of a pair could fill. That
    // half is dropped too, so the result is one shorter than the bound.
    const QString cut = StringEX::layoutText(QString(StringEX::kMaxLaidOutChars - 1, u' ') + pairs);
    EXPECT_EQ(cut.size(), StringEX::kMaxLaidOutChars - 1);
}

TEST(StringExtension, NotWordFirstCharacter)
{
    // True for a first character from ! to ~ or in the full-width range U+FF01 to U+FF5E; the
    // characters just outside both ranges and the empty text give false.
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
    // A size in pixels keeps the expected heights free of the screen's resolution.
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
    // Two lines of 40 px make 80. The case above leaves out the extra 40 - natural at the outer
    // edges, which gives 40 + natural.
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
    // The maximum is a limit, not a width to fill: a short text keeps its own width.
    EXPECT_EQ(StringEX::textSize(QStringLiteral("a"), font, {.maxWidth = 1000}).width(),
              StringEX::textSize(QStringLiteral("a"), font).width());
}

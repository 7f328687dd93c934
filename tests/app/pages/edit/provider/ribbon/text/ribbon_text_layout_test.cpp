#include "pages/edit/provider/ribbon/text/ribbon_text_layout.h"

#include "common/extension/string_extension.h"
#include "pages/edit/provider/ribbon/text/vertical_text_layout.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

RibbonTextStyle style(std::optional<double> lineHeight = std::nullopt)
{
    RibbonTextStyle s;
    s.color = Qt::black;
    s.fontSize = 25;
    s.family = "PingFang";
    s.lineHeight = lineHeight;
    return s;
}

double natural(const RibbonTextStyle& s)
{
    const QFontMetricsF m(s.font());
    return m.ascent() + m.descent();
}

// The rows of a picture that hold a dark pixel.
std::pair<int, int> inkRows(const QImage& image)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

TEST(RibbonTextLayout, UnboundedTextIsOneLineAsWideAsItself)
{
    const RibbonTextLayout layout("Hello label", style());
    EXPECT_EQ(layout.lineCount(), 1);
    EXPECT_NEAR(layout.size().width(), QFontMetricsF(style().font()).horizontalAdvance("Hello label"), 1.0);
    EXPECT_DOUBLE_EQ(layout.size().height(), natural(style()));
}

TEST(RibbonTextLayout, WrapsAtTheWidthAndStepsByTheLineHeight)
{
    const RibbonTextStyle s = style(1.38);
    const QString text = "one two three four five six seven eight nine ten";
    const double oneLine = RibbonTextLayout(text, s).size().width();
    const RibbonTextLayout narrow(text, s, oneLine / 3);
    ASSERT_GE(narrow.lineCount(), 3);
    EXPECT_DOUBLE_EQ(narrow.size().width(), oneLine / 3);
    const double step = 1.38 * s.fontSize;
    EXPECT_DOUBLE_EQ(narrow.size().height(), (narrow.lineCount() - 1) * step + natural(s));
    // A width that holds the whole text does not wrap and reports the text's own width.
    const RibbonTextLayout wide(text, s, oneLine * 2);
    EXPECT_EQ(wide.lineCount(), 1);
    EXPECT_DOUBLE_EQ(wide.size().width(), oneLine);
}

TEST(RibbonTextLayout, LongRunWithoutBreakChancesLaysOutInBoundedTime)
{
    // A megabyte of one letter took three minutes to wrap; now it wraps its first 100,000
    // characters anywhere, in well under a second.
    const QString run(1024 * 1024, u'a');
    QElapsedTimer timer;
    timer.start();
    const RibbonTextLayout layout(run, style(), 600);
    EXPECT_LT(timer.elapsed(), 10'000);
    const int perLine = int(600 / QFontMetricsF(style().font()).horizontalAdvance(u'a'));
    EXPECT_NEAR(layout.lineCount(), 100'000 / perLine, 100'000 / perLine / 10 + 2);
    EXPECT_DOUBLE_EQ(layout.size().width(), 600);
    // Vertical and arc text lay out each character on its own: as many as that at most.
    EXPECT_EQ(VerticalTextLayout::graphemes(run).size(), StringEX::kMaxLaidOutChars);
}

TEST(RibbonTextLayout, LineBreaksStartLinesAndEmptyTextIsOneLine)
{
    const RibbonTextLayout broken("a\nb\nc", style(), 1000);
    EXPECT_EQ(broken.lineCount(), 3);
    EXPECT_LT(broken.size().width(), 100);
    const RibbonTextLayout empty("", style(), 200);
    EXPECT_EQ(empty.lineCount(), 1);
    EXPECT_DOUBLE_EQ(empty.size().width(), 0);
    EXPECT_DOUBLE_EQ(empty.size().height(), natural(style()));
}

TEST(RibbonTextLayout, DrawnInkStaysInsideTheMeasuredBox)
{
    const RibbonTextStyle s = style(1.656);
    const RibbonTextLayout layout("Measured as printed, wrapped over several lines of a label", s, 180);
    QImage image(220, int(layout.size().height()) + 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    layout.draw(painter, QPointF(0, 20), 180, Qt::AlignLeft);
    painter.end();
    const auto [first, last] = inkRows(image);
    ASSERT_GE(first, 0);
    EXPECT_GE(first, 20);
    EXPECT_LE(last, 20 + layout.size().height());
    // The ink reaches into the last line, so the height is not padded by a line.
    EXPECT_GT(last, 20 + layout.size().height() - natural(s));
}

TEST(VerticalTextLayout, GraphemeClustersStayWhole)
{
    // An emoji with a skin-tone modifier, a letter with a combining accent, a flag.
    const QString text = QString::fromUtf8("A\U0001F44D\U0001F3FDe\u0301\U0001F1E8\U0001F1F3");
    const QList<QString> parts = VerticalTextLayout::graphemes(text);
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[1], QString::fromUtf8("\U0001F44D\U0001F3FD"));
    EXPECT_EQ(parts[2], QString::fromUtf8("e\u0301"));
    const VerticalTextLayout layout(text, style(1.0));
    EXPECT_EQ(layout.cells().size(), 4);
    EXPECT_EQ(layout.columnCount(), 1);
}

TEST(VerticalTextLayout, ColumnsWrapAtTheHeightAndAtLineBreaks)
{
    const RibbonTextStyle s = style(1.0);
    const double step = s.fontSize;
    // Upright characters: one line step each along the column.
    const QString six = QString::fromUtf8("中文字体测试");
    const VerticalTextLayout tall(six, s, 0, 1000);
    EXPECT_EQ(tall.columnCount(), 1);
    EXPECT_DOUBLE_EQ(tall.size().height(), 6 * step);
    const VerticalTextLayout wrapped(six, s, 0, 2.5 * step);
    EXPECT_EQ(wrapped.columnCount(), 3);
    EXPECT_DOUBLE_EQ(wrapped.size().height(), 2 * step);
    EXPECT_GT(wrapped.size().width(), 2.5 * tall.size().width());
    const VerticalTextLayout broken(QString::fromUtf8("中文\n字"), s, 0.5, 1000);
    EXPECT_EQ(broken.columnCount(), 2);
    EXPECT_GT(broken.size().width(), tall.size().width() + 0.5 * step);
}

TEST(VerticalTextLayout, LatinAndFullWidthFormsLieTurnedCjkStandsUpright)
{
    const RibbonTextStyle s = style(1.0);
    const QFontMetricsF metrics(s.font());
    const VerticalTextLayout layout(QString::fromUtf8("A\uFF21中1"), s);
    ASSERT_EQ(layout.cells().size(), 4);
    const bool turned[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i) {
        const VerticalTextLayout::Cell& cell = layout.cells().at(i);
        SCOPED_TRACE(cell.grapheme.toStdString());
        EXPECT_EQ(cell.turned, turned[i]);
        // A turned character runs its advance along the column.
        const double along = cell.turned ? metrics.horizontalAdvance(cell.grapheme) : s.fontSize;
        EXPECT_DOUBLE_EQ(cell.box.height(), along);
    }
}

TEST(VerticalTextLayout, TheFirstColumnIsOnTheRight)
{
    const RibbonTextStyle s = style(1.0);
    const double step = s.fontSize;
    const VerticalTextLayout layout(QString::fromUtf8("中文字体"), s, 0.5, 2.5 * step);
    ASSERT_EQ(layout.columnCount(), 2);
    const auto& cells = layout.cells();
    EXPECT_NEAR(cells.at(0).box.right(), layout.size().width(), 1);
    EXPECT_DOUBLE_EQ(cells.at(0).box.left(), cells.at(1).box.left());
    EXPECT_LT(cells.at(2).box.right(), cells.at(0).box.left());
    EXPECT_NEAR(cells.at(2).box.left(), 0, 1);
    // The column gap, half the font size, separates them.
    EXPECT_NEAR(cells.at(0).box.left() - cells.at(2).box.right(), 0.5 * step, 1);
}

TEST(VerticalTextLayout, CharactersOfAColumnKeepTheWordSpacingAndTheAlignment)
{
    RibbonTextStyle s = style(1.0);
    s.fontSize = 24;
    const QString text = QString::fromUtf8("中文");
    // Word spacing 0.5 of a 24-pixel font: 12 pixels between characters.
    const VerticalTextLayout spaced(text, s, 0, 1000, 0.5);
    EXPECT_DOUBLE_EQ(spaced.cells().at(1).box.top() - spaced.cells().at(0).box.bottom(), 12);
    struct Case {
        int textAlignment;
        double top;
    };
    // 0 top, 1 centre, any other value bottom of a 100-pixel column.
    for (const Case& c : {Case{0, 0}, Case{1, 26}, Case{2, 52}, Case{7, 52}}) {
        SCOPED_TRACE(c.textAlignment);
        const VerticalTextLayout placed(text, s, 0, 100, 0, VerticalTextLayout::alignOf(c.textAlignment));
        EXPECT_DOUBLE_EQ(placed.cells().at(0).box.top(), c.top);
    }
}

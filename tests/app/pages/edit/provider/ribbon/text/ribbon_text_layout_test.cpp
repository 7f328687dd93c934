#include "pages/edit/provider/ribbon/text/ribbon_text_layout.h"
#include "pages/edit/provider/ribbon/text/vertical_text_layout.h"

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
    const double step = 1.38 * s.font().pixelSize();
    EXPECT_DOUBLE_EQ(narrow.size().height(), (narrow.lineCount() - 1) * step + natural(s));
    // A width that holds the whole text does not wrap and reports the text's own width.
    const RibbonTextLayout wide(text, s, oneLine * 2);
    EXPECT_EQ(wide.lineCount(), 1);
    EXPECT_DOUBLE_EQ(wide.size().width(), oneLine);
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
    const double step = s.font().pixelSize();
    const VerticalTextLayout tall("ABCDEF", s, 0, 1000);
    EXPECT_EQ(tall.columnCount(), 1);
    EXPECT_DOUBLE_EQ(tall.size().height(), 6 * step);
    const VerticalTextLayout wrapped("ABCDEF", s, 0, 2.5 * step);
    EXPECT_EQ(wrapped.columnCount(), 3);
    EXPECT_DOUBLE_EQ(wrapped.size().height(), 2 * step);
    EXPECT_GT(wrapped.size().width(), 2.5 * tall.size().width());
    const VerticalTextLayout broken("AB\nC", s, 0.5, 1000);
    EXPECT_EQ(broken.columnCount(), 2);
    EXPECT_GT(broken.size().width(), tall.size().width() + 0.5 * step);
}

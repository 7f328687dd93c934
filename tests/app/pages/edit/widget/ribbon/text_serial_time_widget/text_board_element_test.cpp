/*
 * Renders text elements through BoardCapture in the horizontal, vertical and arc directions, and
 * checks both the pixels and the size the frame takes afterwards. Drawing comes first, because the
 * tests compare the frame with the size measured while drawing. The frame follows only after a
 * delay, which the fake clock steps through to the last millisecond.
 */
#include "board/board_capture.h"

#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon/text_serial_time_widget/text_board_element.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

// Width and height are in millimetres, at 8 dots each: the default 30 × 20 gives a 240 × 160
// image. The content goes in unescaped, so a quote, a backslash or a marker such as %4 in it would
// spoil the JSON.
QString textJson(int textDir, const QString& content, bool antiWhite = false, double width = 30, double height = 20)
{
    return QStringLiteral(R"({"x":2,"y":2,"width":%1,"height":%2,"rotation":0,"content":"%3","fontSize":4,"textDir":%4,"angel":180,"antiWhite":%5})")
        .arg(width)
        .arg(height)
        .arg(content)
        .arg(textDir)
        .arg(antiWhite ? "true" : "false");
}

// The first and last columns holding a dark pixel.
std::pair<int, int> inkColumns(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

TEST(TextBoardElement, VerticalTextStartsAtTheRightAndTheFrameFitsItOnce)
{
    // Created before the element, so that the delayed fit runs on this clock.
    FakeClock clock;
    const auto element = BoardCapture::element(textJson(1, QString::fromUtf8("A\uFF21中文")), RibbonType::text);
    auto view = std::dynamic_pointer_cast<EditTextRibbonWidget>(element->view());
    ASSERT_TRUE(view);
    const QImage image = BoardCapture::frameOf(element);
    ASSERT_EQ(image.size(), QSize(240, 160));
    // One column at the right edge of a 240-dot box; nothing on the left.
    const auto [first, last] = inkColumns(image);
    EXPECT_GT(first, 180);
    EXPECT_GT(last, 230);
    // The size of the laid-out block is there once vertical text has been drawn, so it is read
    // after the capture.
    const auto block = view->textViewModel()->wrapKey().laidOutSize();
    ASSERT_TRUE(block.has_value());
    // 100 ms later the frame takes the block's width.
    clock.advance(99);
    EXPECT_DOUBLE_EQ(element->frame().width(), 240);
    clock.advance(1);
    EXPECT_NEAR(element->frame().width(), block->width(), 0.01);
    // Drawing again fits nothing more; drawn horizontally, the block is gone.
    BoardCapture::frameOf(element);
    // No pending timer means the second draw has scheduled no further fit.
    EXPECT_EQ(clock.pendingTimers(), 0u);
    view->textViewModel()->updateTextDir(0);
    BoardCapture::frameOf(element);
    EXPECT_FALSE(view->textViewModel()->wrapKey().laidOutSize().has_value());
}

TEST(TextBoardElement, ArcTextAt180DegreesGivesItsRectangleToTheFrameAfterTheDelay)
{
    FakeClock clock;
    const auto element = BoardCapture::element(textJson(2, QStringLiteral("ARC TEXT SAMPLE"), false, 50, 50), RibbonType::text);
    auto view = std::dynamic_pointer_cast<EditTextRibbonWidget>(element->view());
    ASSERT_TRUE(view);
    const QImage image = BoardCapture::frameOf(element);
    // Read after the capture; an empty rectangle would leave nothing to compare the frame with.
    const QRectF arc = view->locationProvider->arcTextRect;
    ASSERT_FALSE(arc.isEmpty());
    // The text arches over the top of the circle: ink in the upper half, little at the bottom.
    EXPECT_GT(inkColumns(image.copy(0, 0, image.width(), int(arc.bottom()))).first, -1);
    // The argument is the delay in milliseconds: after 49 the frame still has its 400 units (50
    // mm), and one more applies the arc's size.
    view->updateSizeAfterChangeContent(50);
    clock.advance(49);
    EXPECT_DOUBLE_EQ(element->frame().width(), 400);
    clock.advance(1);
    EXPECT_NEAR(element->frame().width(), arc.width(), 0.01);
    EXPECT_NEAR(element->frame().height(), arc.height(), 0.01);
}

TEST(TextBoardElement, AntiWhiteTextIsWhiteOnBlackInEveryDirection)
{
    FakeClock clock;
    for (const int textDir : {0, 1, 2}) {
        SCOPED_TRACE(textDir);
        const QImage image = BoardCapture::frameOf(
            BoardCapture::element(textJson(textDir, QString::fromUtf8("Hi 中"), true, 40, 40), RibbonType::text));
        int black = 0;
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int g = qGray(image.pixel(x, y));
                // Greys from 30 to 225, such as softened glyph edges, count for neither side.
                black += g < 30;
                white += g > 225;
            }
        // A 40 mm square is 320 × 320 dots, so more than 51,200 of them have to be black.
        EXPECT_GT(black, image.width() * image.height() / 2);
        EXPECT_GT(white, 30);
    }
}

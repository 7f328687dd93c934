/*
 * Table tests for the two functions that govern an element's drag handles. One test gives
 * handlesFor an element's summary and frame and compares the list of handles it returns; the other
 * gives dragStep a handle, a frame and a pointer movement, and compares the next frame, or the
 * refusal of the step. The helpers build the inputs so that a table row shows just what matters to
 * its case. Each row runs under a trace with its name, which tells a failing case from its
 * neighbours.
 */
#include "pages/edit/editor_board/ges_drag_dot_rules.h"

#include <gtest/gtest.h>

using namespace GesDragDotRules;

namespace {

EditRibbonLocationModel frameOf(double x, double y, double w, double h, double rotation = 0, bool freeDrag = false,
                                bool locked = false)
{
    EditRibbonLocationModel f;
    f.x = x;
    f.y = y;
    f.width = w;
    f.height = h;
    f.rotation = rotation;
    // This flag selects free resizing: an image has its four corners without it and all eight
    // handles with it.
    f.isFreeDarg = freeDrag;
    f.isLock = locked;
    return f;
}

// Options not given stay empty, so a row sets just the one that its kind is judged by. The rows
// use text direction 0 for horizontal, 1 for vertical and 2 for arc text.
CombinedModel summaryOf(RibbonType type, std::optional<int> textDir = {}, std::optional<int> qrType = {},
                        std::optional<int> shapeType = {})
{
    CombinedModel s;
    s.ribbonType = type;
    s.text_textDir = textDir;
    s.qr_type = qrType;
    s.shape_type = shapeType;
    return s;
}

const QList<DragDot> kCorners{DragDot::LT, DragDot::RT, DragDot::LB, DragDot::RB};
// The order counts, because QList compares item by item: handlesFor has to give corners first,
// then top and bottom, then left and right. The sums kCorners + kLR and kCorners + kTB keep the
// same order.
const QList<DragDot> kAll{DragDot::LT, DragDot::RT, DragDot::LB, DragDot::RB,
                          DragDot::Top, DragDot::Bottom, DragDot::Left, DragDot::Right};
const QList<DragDot> kTB{DragDot::Top, DragDot::Bottom};
const QList<DragDot> kLR{DragDot::Left, DragDot::Right};

TEST(GesDragDotRulesTest, HandlesByKindDirectionSymbologyShapeAndTurn)
{
    struct Case {
        const char* name;
        CombinedModel summary;
        EditRibbonLocationModel frame;
        QList<DragDot> expected;
    };
    // The frame is the box as it lies on the board, so a quarter turn swaps its width and height:
    // horizontal text is 80 × 30 at 0 and 30 × 80 at 90. The handles follow the direction in which
    // the element runs on the board, which is why that text changes from left and right to top and
    // bottom.
    const Case cases[] = {
        {"horizontal text", summaryOf(RibbonType::text, 0), frameOf(0, 0, 80, 30), kLR},
        {"horizontal text at 90", summaryOf(RibbonType::text, 0), frameOf(0, 0, 30, 80, 90), kTB},
        {"vertical date at 0", summaryOf(RibbonType::time, 1), frameOf(0, 0, 30, 80), kTB},
        {"vertical serial at 270", summaryOf(RibbonType::serial, 1), frameOf(0, 0, 80, 30, 270), kLR},
        {"arc text", summaryOf(RibbonType::text, 2), frameOf(0, 0, 80, 80), {}},
        {"PDF417", summaryOf(RibbonType::qrcode, {}, 2), frameOf(0, 0, 80, 30), kAll},
        {"QR", summaryOf(RibbonType::qrcode, {}, 1), frameOf(0, 0, 80, 80), kCorners},
        {"barcode", summaryOf(RibbonType::barcode), frameOf(0, 0, 160, 80), kAll},
        {"line", summaryOf(RibbonType::line), frameOf(0, 0, 160, 10), kLR},
        {"line at 90", summaryOf(RibbonType::line), frameOf(0, 0, 10, 160, 90), kTB},
        {"circle", summaryOf(RibbonType::shape, {}, {}, 2), frameOf(0, 0, 80, 80), kCorners},
        {"rectangle", summaryOf(RibbonType::shape, {}, {}, 5), frameOf(0, 0, 80, 80), kAll},
        {"frame picture", summaryOf(RibbonType::frame), frameOf(0, 0, 160, 72), kCorners + kLR},
        {"frame picture at 90", summaryOf(RibbonType::frame), frameOf(0, 0, 72, 160, 90), kCorners + kTB},
        {"table", summaryOf(RibbonType::table), frameOf(0, 0, 160, 80), kAll},
        {"image", summaryOf(RibbonType::image), frameOf(0, 0, 160, 80), kCorners},
        {"image, free resize", summaryOf(RibbonType::image), frameOf(0, 0, 160, 80, 0, true), kAll},
        {"clip art, free resize", summaryOf(RibbonType::resource), frameOf(0, 0, 160, 160, 0, true), kAll},
        {"locked barcode", summaryOf(RibbonType::barcode), frameOf(0, 0, 160, 80, 0, false, true), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(handlesFor(c.summary, c.frame), c.expected);
    }
}

TEST(GesDragDotRulesTest, ResizeSteps)
{
    // The defaults go into every dragStep call beside the panel's own minimums, and free corners
    // are held to them even when the panel allows less.
    const MinSize defaults{32, 32};
    const MinSize small{20, 20};
    const MinSize table{10, 5};
    struct Case {
        const char* name;
        DragDot dot;
        EditRibbonLocationModel frame;
        double dx, dy;
        MinSize panel;
        std::optional<QRectF> expected; // none: refused
    };
    // RB on 100 × 50 with dx 10 gives width 110, a scale of 1.1 and height 55; dy 99 plays no
    // part. LT also moves to (-10, -5), so its bottom right corner stays at (100, 50). A minimum
    // itself is out of reach: 40 - 8 is 32 and is refused. A free corner taking 50 down to 32 is
    // refused although the table minimum is 5, while a top edge may leave 50 - 44 = 6.
    const Case cases[] = {
        // Proportional corners keep the opposite corner.
        {"RB scales by the width change", DragDot::RB, frameOf(0, 0, 100, 50), 10, 99, small, QRectF(0, 0, 110, 55)},
        {"LT scales and moves", DragDot::LT, frameOf(0, 0, 100, 50), -10, 0, small, QRectF(-10, -5, 110, 55)},
        {"RT moves up", DragDot::RT, frameOf(0, 0, 100, 50), 10, 0, small, QRectF(0, -5, 110, 55)},
        {"LB moves left", DragDot::LB, frameOf(0, 0, 100, 50), -10, 0, small, QRectF(-10, 0, 110, 55)},
        {"a step to exactly the minimum width is refused", DragDot::RB, frameOf(0, 0, 40, 40), -8, 0, defaults, std::nullopt},
        {"shrinking below the minimum is refused", DragDot::RB, frameOf(0, 0, 40, 40), -20, 0, defaults, std::nullopt},
        {"an element below a minimum may grow", DragDot::RB, frameOf(0, 0, 20, 10), 2, 0, defaults, QRectF(0, 0, 22, 11)},
        {"an element below a minimum may not shrink", DragDot::RB, frameOf(0, 0, 20, 10), -2, 0, defaults, std::nullopt},
        // Free corners: both sides, always above the default minimums.
        {"free RB", DragDot::RB, frameOf(0, 0, 100, 50, 0, true), 10, -5, small, QRectF(0, 0, 110, 45)},
        {"free LT", DragDot::LT, frameOf(0, 0, 100, 50, 0, true), 10, 5, small, QRectF(10, 5, 90, 45)},
        {"free corner to the default minimum is refused", DragDot::RB, frameOf(0, 0, 100, 50, 0, true), 0, -18, table,
         std::nullopt},
        {"free corner ignores smaller panel minimums", DragDot::LB, frameOf(0, 0, 40, 40, 0, true), 10, 0, table,
         std::nullopt},
        // Edges honour the panel's minimums.
        {"right edge", DragDot::Right, frameOf(0, 0, 100, 50), 12, 7, defaults, QRectF(0, 0, 112, 50)},
        {"left edge", DragDot::Left, frameOf(0, 0, 100, 50), 12, 7, defaults, QRectF(12, 0, 88, 50)},
        {"bottom edge", DragDot::Bottom, frameOf(0, 0, 100, 50), 7, -5, defaults, QRectF(0, 0, 100, 45)},
        {"top edge", DragDot::Top, frameOf(0, 0, 100, 50), 7, -5, defaults, QRectF(0, -5, 100, 55)},
        {"top edge to the minimum is refused", DragDot::Top, frameOf(0, 0, 100, 50), 0, 18, defaults, std::nullopt},
        {"table's smaller minimum lets an edge go lower", DragDot::Top, frameOf(0, 0, 100, 50), 0, 44, table,
         QRectF(0, 44, 100, 6)},
        {"a narrow element may widen from the left", DragDot::Left, frameOf(0, 0, 20, 50), -2, 0, defaults,
         QRectF(-2, 0, 22, 50)},
        {"a narrow element may not narrow from the right", DragDot::Right, frameOf(0, 0, 20, 50), -2, 0, defaults,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto next = dragStep(c.dot, c.frame, c.dx, c.dy, c.panel, defaults);
        // Stops the test on a mismatch, since the lines below read both optionals. A refused step
        // has no frame to compare and goes on to the next row.
        ASSERT_EQ(next.has_value(), c.expected.has_value());
        if (!next)
            continue;
        // The tolerance is for the scaled sides: 1.1 has no exact binary form, so 50 × 1.1 need
        // not be exactly 55.
        EXPECT_NEAR(next->x, c.expected->x(), 1e-9);
        EXPECT_NEAR(next->y, c.expected->y(), 1e-9);
        EXPECT_NEAR(next->width, c.expected->width(), 1e-9);
        EXPECT_NEAR(next->height, c.expected->height(), 1e-9);
        EXPECT_EQ(next->rotation, c.frame.rotation);
    }
}

} // namespace

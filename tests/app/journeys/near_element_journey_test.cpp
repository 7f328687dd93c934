// Presses just outside an element that is not selected, through the real window: they belong to
// the board, not to the element, so a drag from there neither grabs the element nor moves it,
// and starts a rubber band instead; only a selected element's handles reach past its frame.
#include "app/journeys/editor_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_transform_tool.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

constexpr double kUnitsPerMm = 8;
// Window pixels beside the frame: inside the margin where a selected element's handles lie.
constexpr int kNearPx = 4;

struct Near {
    const char* name;
    // The pressed point beside the frame (a point on its edge and the way out, in pixels), and
    // the far corner the rubber band is pulled to.
    std::function<QPointF(const QRectF&)> edge;
    QPoint out;
    std::function<QPointF(const QRectF&)> across;
};

void PrintTo(const Near& near, std::ostream* out) { *out << near.name; }

const QPointF kPast{2 * kUnitsPerMm, 2 * kUnitsPerMm};

const Near kNearPoints[] = {
    {"Below", [](const QRectF& f) { return f.bottomLeft(); }, {-2, kNearPx},
     [](const QRectF& f) { return QPointF(f.right() + kPast.x(), f.top() - kPast.y()); }},
    {"Above", [](const QRectF& f) { return f.topLeft(); }, {-2, -kNearPx},
     [](const QRectF& f) { return QPointF(f.right() + kPast.x(), f.bottom() + kPast.y()); }},
    {"Left", [](const QRectF& f) { return f.topLeft(); }, {-kNearPx, -2},
     [](const QRectF& f) { return QPointF(f.right() + kPast.x(), f.bottom() + kPast.y()); }},
    {"Right", [](const QRectF& f) { return f.topRight(); }, {kNearPx, -2},
     [](const QRectF& f) { return QPointF(f.left() - kPast.x(), f.bottom() + kPast.y()); }},
};

class NearElement : public ::testing::TestWithParam<Near> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        const EditRibbonBaseModel text = ribbonTransformTool().makeBaseModel(
            QStringLiteral(R"({"x":20,"y":12,"width":20,"height":5,"fontSize":3,"content":"Hello"})"), int(RibbonType::text));
        ASSERT_TRUE(editor.open(EditorJourney::labelWith({text}, 60, 30)));
        tag = editor.tags().front();
        ASSERT_TRUE(editor.selected().isEmpty());
    }

    JourneyApp app;
    EditorJourney editor{app};
    int tag = 0;
};

} // namespace

TEST_P(NearElement, ADragFromBesideAnUnselectedElementLeavesItAndDrawsABand)
{
    const QRectF frame = editor.box(tag);
    const QPoint from = editor.onWindow(GetParam().edge(frame)) + GetParam().out;
    // Hovered first, as the pointer comes there.
    QTest::mouseMove(app.window().windowHandle(), from);
    app.advance(50);
    editor.drag(from, GetParam().out * 4);
    EXPECT_EQ(editor.box(tag), frame) << "the press grabbed the element";

    // From the same point a band pulled across the element selects it.
    editor.click(editor.onWindow(QPointF(frame.left(), -40)));
    ASSERT_TRUE(editor.selected().isEmpty());
    editor.drag(from, editor.onWindow(GetParam().across(frame)) - from, 8);
    EXPECT_EQ(editor.box(tag), frame);
    EXPECT_EQ(editor.selected(), QList<int>{tag}) << "no rubber band started there";

    // Selected, the element's handles take the same press: the drag changes its frame.
    editor.click(editor.onWindow(frame.center()));
    ASSERT_EQ(editor.selected(), QList<int>{tag});
    editor.drag(from, GetParam().out * 4);
    EXPECT_NE(editor.box(tag), frame) << "the point lies beyond the handles' reach";
}

INSTANTIATE_TEST_SUITE_P(Sides, NearElement, ::testing::ValuesIn(kNearPoints),
                         [](const auto& info) { return std::string(info.param.name); });

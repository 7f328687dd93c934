/*
 * Checks how an element's JSON, in millimetres relative to the label, becomes a frame in board
 * dots and comes back as a wrapper. The factory builds a view from a wrapper, the location view
 * model holds the frame, and the wrapper is derived again from that frame and the current label
 * rectangle. The tests move, turn, copy, lock and restore elements and compare both sides at 8
 * dots a millimetre. The factory must also answer bad input with an error instead of a view.
 */
#include "pages/edit/widget/ribbon/edit_ribbon_widget_factory.h"

#include "pages/edit/models/model_transform_tool.h"

#include <gtest/gtest.h>

namespace {

// The origin is away from (0, 0), so a frame that forgets to add or subtract the label's position
// gives a wrong number.
const QRectF kLabel(100, 200, 400, 240);

EditRibbonBaseModel wrapper(const QString& json, int type, int tag = 3, int position = 2)
{
    EditRibbonBaseModel w = ribbonTransformTool().makeBaseModel(json, type, tag);
    w.position = position;
    return w;
}

// The lock is written as a bare JSON true or false, not as a quoted string.
QString shape(double rotation, bool lock = false)
{
    return QStringLiteral(R"({"x":2,"y":3,"width":10,"height":5,"rotation":%1,"shape":5,"isLock":%2})")
        .arg(rotation)
        .arg(lock ? QStringLiteral("true") : QStringLiteral("false"));
}

std::shared_ptr<EditRibbonBaseWidget> make(const EditRibbonBaseModel& w, bool isCopy = false, bool halfInch = false)
{
    auto made = makeEditRibbonWidget(w, isCopy, kLabel, QStringLiteral("label"), halfInch);
    EXPECT_TRUE(made.ok());
    auto view = made.value();
    // Replaces the source of the label rectangle after creation; tests swap it again to act as a
    // label that has moved.
    view->localtionViewModel()->labelBgRectGetter = [] { return kLabel; };
    return view;
}

TEST(EditRibbonBaseWidget, TheFrameStartsAnchoredToTheLabelAndTurnedByQuarterTurns)
{
    struct Case {
        double rotation;
        QRectF expected;
    };
    // 2 mm and 3 mm give 100+16 and 200+24, and the size is 80 by 40. A turn by 90 or 270 swaps
    // the sides around the centre (156, 244), hence (136, 204). 45 is no quarter turn, so the
    // frame stays as at 0.
    for (const Case& c : {Case{0, QRectF(116, 224, 80, 40)}, Case{90, QRectF(136, 204, 40, 80)},
                          Case{180, QRectF(116, 224, 80, 40)}, Case{270, QRectF(136, 204, 40, 80)},
                          Case{45, QRectF(116, 224, 80, 40)}}) {
        auto view = make(wrapper(shape(c.rotation), 9));
        EXPECT_EQ(EditRibbonLocationModelRect::getRect(view->localtionViewModel()->getLastState()), c.expected) << c.rotation;
        // The wrapper turns it back: the stored values come out again.
        const Json data = JsonText::parse(view->getRibbonModel().data, "data");
        EXPECT_EQ(data["x"].get<double>(), 2) << c.rotation;
        EXPECT_EQ(data["width"].get<double>(), 10) << c.rotation;
    }
}

TEST(EditRibbonBaseWidget, ACopyStartsThirtyDotsRightAndDownAndItsWrapperSaysSo)
{
    auto view = make(wrapper(shape(0), 9), true);
    // 116 + 30 is 146 dots, and the wrapper shows the shift as 30/8 = 3.75 mm.
    EXPECT_EQ(view->localtionViewModel()->getLastState().x, 146);
    const Json data = JsonText::parse(view->getRibbonModel().data, "data");
    EXPECT_EQ(data["x"].get<double>(), 2 + 3.75);
}

TEST(EditRibbonBaseWidget, TheWrapperTakesLayerAndTagFromTheFrameAndClearsTheFlags)
{
    EditRibbonBaseModel w = wrapper(shape(0), 9, 4, 6);
    w.useOrignalTag = true;
    w.newExcelPreview = true;
    w.newExcelIndedx = 3;
    auto view = make(w);
    // Position 6 from the wrapper is overtaken by the frame's 11, which the wrapper read back must
    // carry.
    view->localtionViewModel()->updatePosition(11);
    const EditRibbonBaseModel current = view->getRibbonModel();
    EXPECT_EQ(current.position, 11);
    EXPECT_EQ(current.tag, 4);
    EXPECT_EQ(current.ribbonUUID, w.ribbonUUID);
    EXPECT_FALSE(current.useOrignalTag);
    EXPECT_FALSE(current.newExcelPreview);
    EXPECT_EQ(current.newExcelIndedx, 0);
}

TEST(EditRibbonBaseWidget, AnUnchangedElementGivesTheSameSharedWrapper)
{
    auto view = make(wrapper(shape(0), 9));
    const auto first = view->getRibbonModelRef();
    EXPECT_EQ(view->getRibbonModelRef(), first);
    // Eight dots are one millimetre, so x goes from 2 to 3. The old wrapper is still held in
    // first, so the new one cannot reuse its address and make the comparison misleading.
    view->localtionViewModel()->updateDX(8);
    const auto moved = view->getRibbonModelRef();
    EXPECT_NE(moved, first);
    EXPECT_EQ(JsonText::parse(moved->data, "data")["x"].get<double>(), 3);
    // The element stays at 124 while the label's left edge moves to 108, so x is 16 dots, or 2 mm.
    // A kept wrapper must therefore also be renewed when the label rectangle changes.
    view->localtionViewModel()->labelBgRectGetter = [] { return QRectF(108, 200, 400, 240); };
    EXPECT_EQ(JsonText::parse(view->getRibbonModelRef()->data, "data")["x"].get<double>(), 2);
}

TEST(EditRibbonBaseWidget, AnElementFromABindingIsMeasuredAgainstItsOwnLabelRectangle)
{
    EditRibbonBaseModel w = wrapper(shape(0), 9);
    w.isPreview = true;
    auto view = make(w);
    // Measured against this rectangle, x would be 116/8 = 14.5; the expected 2 shows that the one
    // given at creation is used.
    view->localtionViewModel()->labelBgRectGetter = [] { return QRectF(0, 0, 1, 1); };
    EXPECT_EQ(JsonText::parse(view->getRibbonModel().data, "data")["x"].get<double>(), 2);
}

TEST(EditRibbonBaseWidget, FramesResizeFreelyExceptOnHalfInchLabels)
{
    const QString frame = QStringLiteral(
        R"({"x":0,"y":0,"width":10,"height":10,"rotation":0,"imageSrc":"f.png","brightness":0,"contrast":0,"extraFlags":0,"imageMode":0})");
    EXPECT_TRUE(make(wrapper(frame, 4))->localtionViewModel()->getLastState().isFreeDarg);
    EXPECT_FALSE(make(wrapper(frame, 4), false, true)->localtionViewModel()->getLastState().isFreeDarg);
    // A shape stays restricted on a half-inch label as well.
    EXPECT_FALSE(make(wrapper(shape(0), 9), false, true)->localtionViewModel()->getLastState().isFreeDarg);
}

TEST(EditRibbonBaseWidget, TapSelfFeedsTheSummaryOnlyOnceBuilt)
{
    auto view = make(wrapper(QStringLiteral(R"({"x":0,"y":0,"width":10,"height":10,"shape":3})"), 9));
    view->tapSelf();
    // Before build() a tap must leave the summary empty; the same tap afterwards fills in the
    // shape.
    EXPECT_FALSE(view->ribbonCombinedProvider->state().shape_type.has_value());
    view->build(nullptr);
    view->tapSelf();
    EXPECT_EQ(view->ribbonCombinedProvider->state().shape_type, 3);
    view->onDoubloTap(true);
    EXPECT_TRUE(view->doubleTapRibbonViewModelProvider->state());
    EXPECT_TRUE(view->ribbonCombinedProvider->state().doubleInput);
}

TEST(EditRibbonBaseWidget, RestoringPutsBackFrameAndRecordButKeepsLayerAndLock)
{
    auto view = make(wrapper(shape(0), 9));
    view->localtionViewModel()->updateLock(true);
    EditRibbonLocationModel recorded;
    recorded.x = 8;
    recorded.y = 16;
    recorded.width = 40;
    recorded.height = 80;
    recorded.rotation = 90;
    recorded.position = 99;
    view->updateLocation(recorded);
    const auto f = view->localtionViewModel()->getLastState();
    // The record is relative to the label: 8 and 16 become 108 and 216. The 40 by 80 box is
    // centred on (128, 256), and the 90-degree turn makes it 80 by 40 at (88, 236).
    EXPECT_EQ(EditRibbonLocationModelRect::getRect(f), QRectF(88, 236, 80, 40));
    EXPECT_EQ(f.rotation, 90);
    // The wrapper's layer 2 stays although the record says 99, so restoring does not reorder
    // elements.
    EXPECT_EQ(f.position, 2);
    EXPECT_TRUE(f.isLock);

    ShapeRibbonModel restored;
    restored.shape = 1;
    view->updateContent(restored);
    EXPECT_EQ(std::get<ShapeRibbonModel>(view->ribbonViewModel->getLastState()).shape, 1);
    view->updateContent(TextRibbonModel{}); // another kind: ignored
    EXPECT_TRUE(std::holds_alternative<ShapeRibbonModel>(view->ribbonViewModel->getLastState()));
}

TEST(EditRibbonBaseWidget, TablesTakeTheSizeOfTheirCells)
{
    const QString table = QStringLiteral(
        R"({"x":1,"y":1,"width":99,"height":99,"rotation":0,"boardW":0.5,"dataArray":[[{"contentW":10,"contentH":4},{"contentW":10,"contentH":4}]]})");
    auto view = make(wrapper(table, 8));
    const auto f = view->localtionViewModel()->getLastState();
    // The stored 99 by 99 is ignored. Two cells of 10 and three borders of 0.5 make 21.5 mm, or
    // 172 dots; one row of 4 with two borders makes 5 mm, or 40 dots.
    EXPECT_EQ(f.width, 8 * (10.5 + 11));
    EXPECT_EQ(f.height, 8 * 5);
}

TEST(EditRibbonWidgetFactory, BadWrappersGiveErrorsNotViews)
{
    struct Case {
        const char* name;
        int type;
        const char* data;
    };
    // The first three fail on the kind number although their data is valid JSON; the others have a
    // known kind and fail on the data.
    const Case cases[] = {
        {"unknown kind 12", 12, "{}"},
        {"unknown kind 99", 99, "{}"},
        {"unknown kind -1", -1, "{}"},
        {"invalid JSON", 9, "{not json"},
        {"not an object", 9, "[1,2]"},
        {"wrong type", 9, R"({"x":"left","y":0,"width":1,"height":1})"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(makeEditRibbonWidget(wrapper(QString::fromUtf8(c.data), c.type), false, kLabel, QStringLiteral("l")).ok())
            << c.name;
}

TEST(EditRibbonWidgetFactory, OutOfRangeNumbersNeverReachAFrame)
{
    // 1e999 is beyond the range of a double, whose largest value is about 1.8e308, so it may be
    // refused or read as infinity. Both outcomes are accepted, as long as a view that is made has
    // a finite frame with no negative size.
    for (const char* data : {R"({"x":1e999,"y":0,"width":-5,"height":0,"rotation":90,"shape":1})",
                             R"({"x":1,"y":-1e999,"width":1e999,"height":-0.5,"rotation":-90,"shape":1})"}) {
        auto made = makeEditRibbonWidget(wrapper(QString::fromUtf8(data), 9), false, kLabel, QStringLiteral("l"));
        if (!made.ok())
            continue; // the reader refused it: no view, no crash
        const auto f = made.value()->localtionViewModel()->getLastState();
        for (double v : {f.x, f.y, f.width, f.height})
            EXPECT_TRUE(std::isfinite(v)) << data;
        EXPECT_GE(f.width, 0) << data;
        EXPECT_GE(f.height, 0) << data;
    }
}

} // namespace

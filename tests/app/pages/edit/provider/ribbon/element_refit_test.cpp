/*
 * Checks how the frame of an element follows its content, and that the registry hands out the
 * right holder for a kind. updateSizeAfterChangeContent takes a content holder and a shared frame;
 * for horizontal text it writes the laid-out size into the frame at once, for arc text it takes
 * the rectangle stored on the frame once a delay has passed. A fake clock lets the tests step
 * through that delay without waiting.
 */
#include "pages/edit/provider/ribbon/element_refit.h"

#include "pages/edit/provider/ribbon/edit_ribbon_providers.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/provider/ribbon/serial/edit_serial_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/text/edit_text_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/time/edit_time_ribbon_view_model.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

namespace {

// The frame is shared because the refit takes a shared pointer, and one test releases its frame
// while a refit is still pending.
std::shared_ptr<RibbonLocaltionViewModel> frameOf(double width, double height, double rotation = 0)
{
    EditRibbonLocationModel f;
    f.width = width;
    f.height = height;
    f.rotation = rotation;
    return std::make_shared<RibbonLocaltionViewModel>(f);
}

} // namespace

// A horizontal text is laid out along its own width: the frame's width when upright, its height
// when turned on its side, and the side across the text takes the text's height.
TEST(ElementRefit, HorizontalTextTakesItsHeightAlongItsOwnWidthWhateverTheRotation)
{
    // This clock is never advanced, so the horizontal fit has to be complete when the call
    // returns.
    FakeClock clock;
    TextRibbonModel text;
    text.content = "A text element that wraps at a narrow width into lines";
    text.fontSize = 3;
    SerialRibbonModel serial;
    serial.prefix = "No. ";
    serial.startValue = "0001";
    serial.fontSize = 5;
    TimeRibbonModel time;
    time.dateFormat = 12;
    time.timeFormat = 4;
    time.timestamp = 1709618829;
    time.fontSize = 4;
    EditTextRibbonViewModel t(text);
    EditSerialRibbonViewModel s(serial);
    EditTimeRibbonViewModel d(time);
    for (double rotation : {0.0, 90.0}) {
        SCOPED_TRACE(rotation);
        // Only 0 and 90 are tried, so any other value than 0 means that the text runs along the
        // frame's height.
        const bool turned = rotation != 0;
        // Along the text 150, across it 1: the across side is what the fit changes.
        const auto frame = [&] { return turned ? frameOf(1, 150, rotation) : frameOf(150, 1, rotation); };
        const auto across = [&](const std::shared_ptr<RibbonLocaltionViewModel>& f) {
            return turned ? f->getLastState().width : f->getLastState().height;
        };
        const auto along = [&](const std::shared_ptr<RibbonLocaltionViewModel>& f) {
            return turned ? f->getLastState().height : f->getLastState().width;
        };
        auto f1 = frame();
        ElementRefit::updateSizeAfterChangeContent(t, f1);
        // fitSize gets the length along the text, so its height is the side across the text even
        // when that side is the frame's width. At 90 degrees the frame ends up 150 high and
        // fitSize(150).height() wide.
        EXPECT_DOUBLE_EQ(across(f1), t.fitSize(150).height());
        EXPECT_DOUBLE_EQ(along(f1), 150);
        auto f2 = frame();
        ElementRefit::updateSizeAfterChangeContent(s, f2);
        EXPECT_DOUBLE_EQ(across(f2), s.fitSize(150).height());
        auto f3 = frame();
        ElementRefit::updateSizeAfterChangeContent(d, f3);
        EXPECT_DOUBLE_EQ(across(f3), d.fitSize(150).height());
    }
}

TEST(ElementRefit, ArcTextTakesItsArcBoundsAfterTheDelay)
{
    FakeClock clock;
    TextRibbonModel text;
    // With this direction the size comes from the frame's arcTextRect and not from fitSize.
    text.textDir = 2;
    EditTextRibbonViewModel t(text);
    auto frame = frameOf(100, 20);
    frame->arcTextRect = QRectF(3, 4, 180, 64);
    ElementRefit::updateSizeAfterChangeContent(t, frame, 200);
    // With a delay of 200 the old width of 100 must still stand at 199; the last step brings 180
    // by 64.
    clock.advance(199);
    EXPECT_DOUBLE_EQ(frame->getLastState().width, 100);
    clock.advance(1);
    EXPECT_EQ(QSizeF(frame->getLastState().width, frame->getLastState().height), QSizeF(180, 64));

    // A frame that went away in the meantime is left alone.
    auto gone = frameOf(10, 10);
    ElementRefit::updateSizeAfterChangeContent(t, gone);
    // No expectation follows. The check is that running the clock on does not crash once the last
    // owner of the frame is gone.
    gone.reset();
    clock.advance(50);
}

TEST(ElementRefit, CirculRectTakesTheLaidOutRectangle)
{
    auto frame = frameOf(100, 20);
    // The position is taken along with the size, so the frame also moves to (10, 12).
    ElementRefit::updateCirculRect(*frame, QRectF(10, 12, 160, 70));
    const EditRibbonLocationModel f = frame->getLastState();
    EXPECT_EQ(QRectF(f.x, f.y, f.width, f.height), QRectF(10, 12, 160, 70));
}

TEST(RibbonViewModels, TheRegistryHandsOutTheViewModelOfEachKind)
{
    // Registration has to come before the first read, because a kind without a factory gets the
    // general holder and the casts below would give null.
    RibbonViewModels::registerAll();
    TextRibbonModel text;
    text.ribbonUUID = "registry-text";
    const auto holder = editRibbonProviders().read({text, "label", "registry-text"});
    EXPECT_NE(std::dynamic_pointer_cast<EditTextRibbonViewModel>(holder), nullptr);
    SerialRibbonModel serial;
    EXPECT_NE(std::dynamic_pointer_cast<EditSerialRibbonViewModel>(editRibbonProviders().read({serial, "label", ""})), nullptr);
    // For these kinds the test asks only for a holder whose state equals the model it was
    // requested with; the class of the holder is not checked.
    const RibbonModel models[] = {TimeRibbonModel{}, BarcodeRibbonModel{}, QrRibbonModel{}, ImageRibbonModel{},
                                  FrameRibbonModel{}, ResourceRibbonModel{}, LineRibbonModel{}, ShapeRibbonModel{}};
    for (const RibbonModel& model : models) {
        const auto h = editRibbonProviders().read({model, "label", ""});
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->getLastState(), model);
    }
}

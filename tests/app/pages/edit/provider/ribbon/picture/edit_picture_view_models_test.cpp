/*
 * Checks the holders of image, frame and clip-art elements. Each holder keeps one model: the
 * picture updates change its source, and jsonModel writes it with the geometry and lock flag of
 * the frame passed in, without changing the state. Three tests share expectFrameTaken for that
 * rule and then compare the JSON keys, which differ between the kinds. The last test shows that
 * the holder family tells models apart by their UUID.
 */
#include "pages/edit/provider/ribbon/picture/edit_frame_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/picture/edit_image_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/picture/edit_material_ribbon_view_model.h"

#include "pages/edit/models/model_make_tool.h"
#include "support/json_keys.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// The five numbers all differ, so two of them exchanged in the JSON would be noticed.
EditRibbonLocationModel movedFrame()
{
    EditRibbonLocationModel f;
    f.x = 7;
    f.y = 8;
    f.width = 30;
    f.height = 12;
    f.rotation = 270;
    f.isLock = true;
    return f;
}

// Works for any holder with lastState and jsonModel. The state is copied first so that the last
// line can show that writing the JSON left it alone.
template <class ViewModel>
void expectFrameTaken(ViewModel& holder)
{
    const auto before = holder.lastState();
    const auto json = nlohmann::json::parse(holder.jsonModel(movedFrame()).toStdString());
    EXPECT_EQ(json["x"], 7);
    EXPECT_EQ(json["y"], 8);
    EXPECT_EQ(json["width"], 30);
    EXPECT_EQ(json["height"], 12);
    EXPECT_EQ(json["rotation"], 270);
    EXPECT_EQ(json["isLock"], true);
    EXPECT_EQ(holder.lastState(), before);
}

} // namespace

TEST(EditImageRibbonViewModel, GeometryFromTheFrameSettingsCarried)
{
    EditImageRibbonViewModel h(makeImageModel());
    expectFrameTaken(h);
    // Only the source may change; the values checked below are the ones makeImageModel set.
    h.updateImgSrc("/labels/abc/picture.png");
    const ImageRibbonModel s = h.lastState();
    EXPECT_EQ(s.imageSrc, "/labels/abc/picture.png");
    EXPECT_EQ(s.brightness, 50);
    EXPECT_EQ(s.contrast, 50);
    EXPECT_EQ(s.imageDanceNum, 127);
    EXPECT_EQ(s.imageStyle, 1);
    EXPECT_EQ(s.imageBlackNum, 0);
    EXPECT_DOUBLE_EQ(s.x, 5);  // the state keeps the geometry of its last change
    // Comparing vectors makes the order of the keys count as well as their presence.
    EXPECT_EQ(keysOf(h.jsonModel(movedFrame())),
              (std::vector<std::string>{"x", "y", "width", "height", "rotation", "imageSrc", "brightness", "contrast",
                                        "extraFlags", "imageMode", "isLock", "imageBlackNum", "imageDanceNum", "imageStyle"}));
    ImageRibbonModel recorded = s;
    recorded.imageSrc = "undo.png";
    // updateModel replaces the whole state, so a recorded model comes back exactly, including its
    // geometry.
    h.updateModel(recorded);
    EXPECT_EQ(h.lastState(), recorded);
}

TEST(EditFrameRibbonViewModel, PictureUrlKeepsTheMirroring)
{
    FrameRibbonModel m = makeFrameModel("https://cdn.example/frame.png");
    EXPECT_EQ(m.brightness, 0);
    EXPECT_EQ(m.contrast, 0);
    EXPECT_EQ(m.imageDanceNum, 127);
    EXPECT_EQ(m.imageStyle, 1);
    // Set before the holder is built, so the later change of picture has a flag it could lose.
    m.isMirror = true;
    EditFrameRibbonViewModel h(m);
    expectFrameTaken(h);
    h.updateImageUrl("https://cdn.example/other.png");
    EXPECT_TRUE(h.lastState().isMirror);
    EXPECT_EQ(h.lastState().imageSrc, "https://cdn.example/other.png");
    const QString json = h.jsonModel(movedFrame());
    // The same keys as for an image, with isMirror added between contrast and extraFlags.
    EXPECT_EQ(keysOf(json), (std::vector<std::string>{"x", "y", "width", "height", "rotation", "imageSrc", "brightness",
                                                      "contrast", "isMirror", "extraFlags", "imageMode", "isLock",
                                                      "imageBlackNum", "imageDanceNum", "imageStyle"}));
    EXPECT_EQ(nlohmann::json::parse(json.toStdString())["isMirror"], true);
}

TEST(EditMaterialRibbonViewModel, ClipArtWritesRotationAfterExtraFlags)
{
    ResourceRibbonModel m = makeResourceModel("https://cdn.example/cat.png");
    EXPECT_EQ(m.brightness + m.contrast + m.extraFlags + m.imageMode, 0);
    EditMaterialRibbonViewModel h(m);
    expectFrameTaken(h);
    // The mirror command flips the state directly; twice restores it.
    for (bool expected : {true, false}) {
        // Works on a copy, since lastState does not give access to the state itself. The expected
        // true, then false, relies on makeResourceModel starting without mirroring.
        ResourceRibbonModel flipped = h.lastState();
        flipped.isMirror = !flipped.isMirror;
        h.updateModel(flipped);
        EXPECT_EQ(h.lastState().isMirror, expected);
    }
    h.updateImageUrl("https://cdn.example/dog.png");
    EXPECT_EQ(h.lastState().imageSrc, "https://cdn.example/dog.png");
    // Clip art has its own order, with rotation next to last, and carries none of imageBlackNum,
    // imageDanceNum and imageStyle.
    EXPECT_EQ(keysOf(h.jsonModel(movedFrame())),
              (std::vector<std::string>{"x", "y", "width", "height", "imageSrc", "isMirror", "imageMode", "brightness",
                                        "contrast", "extraFlags", "rotation", "isLock"}));
}

TEST(EditPictureViewModels, ModelsDifferingOnlyInUUIDGetTwoHolders)
{
    ImageRibbonModel a = makeImageModel();
    // A copy keeps the other fields equal, so only the UUID can be the reason for two holders.
    ImageRibbonModel b = a;
    b.ribbonUUID = "another";
    auto& family = editImageRibbonViewModelProvider();
    auto subA = family.watch(a, [](const ImageRibbonModel&) {});
    auto subB = family.watch(b, [](const ImageRibbonModel&) {});
    EXPECT_NE(family.read(a), family.read(b));
}

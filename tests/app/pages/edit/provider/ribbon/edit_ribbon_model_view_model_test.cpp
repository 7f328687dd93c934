/*
 * Checks the general element holder, which keeps one model of any kind, and the registry that
 * picks a holder by kind. updateModel replaces the model as a whole and notifies those registered
 * through watchModel, while jsonModel writes the model with the geometry of the frame passed in
 * and leaves the state alone. The registry calls the factory set for a kind and hands out the
 * general holder for a kind that has none.
 */
#include "pages/edit/provider/ribbon/edit_ribbon_model_view_model.h"
#include "pages/edit/provider/ribbon/edit_ribbon_providers.h"

#include "pages/edit/models/model_transform_tool.h"
#include "app/pages/edit/models/element_fixtures.h"

#include <gtest/gtest.h>

namespace {

EditRibbonLocationModel lockedFrame()
{
    EditRibbonLocationModel f;
    f.x = 1.5;
    f.y = 2.5;
    f.width = 10;
    f.height = 4;
    f.rotation = 90;
    f.isLock = true;
    return f;
}

// Every kind's JSON takes the frame's values, whatever the state held; the state stays.
TEST(EditRibbonModelViewModel, JsonModelTakesTheFrameOfEveryKind)
{
    for (const auto& fixture : elementFixtures()) {
        const auto wrapper = ribbonTransformTool().makeBaseModel(QString::fromUtf8(fixture.makerJson), fixture.type);
        const auto decoded = EditRibbonBaseModelEX::getRibbonModel(wrapper);
        // The decoding result wraps an optional, so both layers must be filled before the double
        // dereference below.
        ASSERT_TRUE(decoded.ok() && decoded->has_value()) << fixture.name;
        const RibbonModel model = **decoded;
        EditRibbonModelViewModel holder(model);
        const Json json = JsonText::parse(holder.jsonModel(lockedFrame()), "element");
        // Type 13 writes no lock flag, so the frame's values are not looked up in its JSON.
        if (fixture.type == 13) {
            EXPECT_FALSE(json.contains("isLock")) << fixture.name;
        } else {
            EXPECT_EQ(json["isLock"], true) << fixture.name;
            EXPECT_EQ(json["x"], 1.5) << fixture.name;
            EXPECT_EQ(json["rotation"].get<double>(), 90) << fixture.name;
        }
        EXPECT_EQ(holder.getLastState(), model) << fixture.name;
    }
}

TEST(EditRibbonModelViewModel, UpdateModelReplacesTheStateAndTellsTheWatchers)
{
    TextRibbonModel text;
    text.content = QStringLiteral("a");
    EditRibbonModelViewModel holder(text);
    int changes = 0;
    // Registering does not call the watcher by itself; the count of 1 below comes from updateModel
    // alone.
    auto sub = holder.watchModel([&] { ++changes; });
    text.content = QStringLiteral("b");
    holder.updateModel(text);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(std::get<TextRibbonModel>(holder.getLastState()).content, QStringLiteral("b"));
}

// A holder that ignores updates and notifies nobody. The registry test needs it only for its
// identity.
class FixedProvider : public EditRibbonProviderInterface {
public:
    RibbonModel getLastState() override { return LineRibbonModel{}; }
    QString jsonModel(const EditRibbonLocationModel&) override { return QStringLiteral("{}"); }
    void updateModel(const RibbonModel&) override {}
    state::Subscription watchModel(std::function<void()>) override { return {}; }
};

TEST(EditRibbonProviders, ARegisteredKindGetsItsOwnHolderOthersTheStandIn)
{
    EditRibbonProviders registry;
    auto fixed = std::make_shared<FixedProvider>();
    // The factory returns the captured pointer on each call, so the next check can compare
    // pointers and prove that the registered factory was used.
    registry.setFactory(RibbonType::line, [fixed](const RibbonProviderRequest&) { return fixed; });
    EXPECT_EQ(registry.read({LineRibbonModel{}, {}, {}}), fixed);
    auto standIn = registry.read({ShapeRibbonModel{}, {}, {}});
    EXPECT_NE(std::dynamic_pointer_cast<EditRibbonModelViewModel>(standIn), nullptr);
}

} // namespace

/*
 * Exercises the view model that holds the label being edited. Its setters replace fields of the
 * state and notify watchers, while the appointed left and top only shift the computed label
 * rectangle and stay silent. Snapshots are copies with their own localUUID, so taking one leaves
 * the held state alone. The last case covers the family that shares one holder among equal labels.
 */
#include "pages/edit/provider/edit_template_view_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TemplateModel label(double w = 50, double h = 30)
{
    TemplateModel d = makeTemplateModel(QStringLiteral("t"));
    d.width = w;
    d.height = h;
    d.rotation = 0;
    return d;
}

TEST(EditTemplateViewModel, TheFirstStateIsTheKey)
{
    const TemplateModel d = label();
    EditTemplateViewModel holder(d);
    EXPECT_EQ(holder.getLastState(), d);
    EXPECT_EQ(holder.getLocalUUID(), d.localUUID);
}

TEST(EditTemplateViewModel, FourQuarterTurnsComeBackAndNeverReach360)
{
    EditTemplateViewModel holder(label(50, 30));
    const qint64 expected[] = {90, 180, 270, 0};
    for (qint64 rotation : expected) {
        holder.updateRotation();
        EXPECT_EQ(holder.getLastState().rotation, rotation);
    }
    EXPECT_EQ(holder.getLastState().width, 50);
    EXPECT_EQ(holder.getLastState().height, 30);

    // Sets the rotation alone, so the width stays 50. The updateRotation that follows adds 90,
    // wraps 360 to 0 and swaps the sides, which makes the width 30.
    holder.updatePrintRotation(270);
    EXPECT_EQ(holder.getLastState().width, 50);
    holder.updateRotation();
    EXPECT_EQ(holder.getLastState().rotation, 0);
    EXPECT_EQ(holder.getLastState().width, 30);
}

TEST(EditTemplateViewModel, SettersChangeTheirFieldAndTellTheWatchers)
{
    EditTemplateViewModel holder(label());
    int changes = 0;
    auto sub = holder.watch([&](const TemplateModel&) { ++changes; });
    holder.updataLabelSize(70, 40);
    holder.updataDevice(QStringLiteral("P1"));
    holder.updatBgColorImgStr(QStringLiteral("/bg.png"));
    const TemplateModel d = holder.getLastState();
    EXPECT_EQ(d.width, 70);
    EXPECT_EQ(d.height, 40);
    EXPECT_EQ(d.device, QStringLiteral("P1"));
    EXPECT_EQ(d.bgColorImgStr, QStringLiteral("/bg.png"));
    // One notification per call: updataLabelSize changes two fields but counts once.
    EXPECT_EQ(changes, 3);
}

TEST(EditTemplateViewModel, OverridesMoveTheLabelRectangleWithoutTellingAnyone)
{
    // At 8 dots per unit, 50 × 30 becomes 400 × 240; centring gives left (1920 − 400) / 2 = 760
    // and top (1920 − 240) / 2 = 840.
    EditTemplateViewModel holder(label(50, 30));
    // 400 × 240 dots centred on the 1920 board.
    EXPECT_EQ(holder.getLabelBgRect(), QRectF(760, 840, 400, 240));
    int changes = 0;
    auto sub = holder.watch([&](const TemplateModel&) { ++changes; });
    // Zero is a real position here, not a request to centre.
    holder.updateAppointedLT(0, 0);
    EXPECT_EQ(holder.getLabelBgRect(), QRectF(0, 0, 400, 240));
    // The omitted top becomes -1, which stands for unset, so that axis alone returns to its
    // centred 840.
    holder.updateAppointedLT(12);
    EXPECT_EQ(holder.appointedTop(), -1);
    EXPECT_EQ(holder.getLabelBgRect(), QRectF(12, 840, 400, 240));
    holder.updateAppointedLT();
    EXPECT_EQ(holder.getLabelBgRect(), QRectF(760, 840, 400, 240));
    EXPECT_EQ(changes, 0);
}

TEST(EditTemplateViewModel, SnapshotsGetFreshLocalUUIDsAndTheElementText)
{
    EditTemplateViewModel holder(label());
    const TemplateModel a = holder.getTemplateModel();
    const TemplateModel b = holder.getTemplateModel(QStringLiteral("[]"));
    EXPECT_NE(a.localUUID, b.localUUID);
    EXPECT_NE(a.localUUID, holder.getLocalUUID());
    EXPECT_EQ(b.ribbonData, QStringLiteral("[]"));
    // The text passed in goes into the returned copy only; the held state keeps its own
    // ribbonData.
    EXPECT_EQ(holder.getLastState().ribbonData, label().ribbonData);
}

TEST(EditTemplateViewModel, ALabelWithoutAUsableSizeGetsAFiniteZoom)
{
    for (const auto& size : {QSizeF(0, 0), QSizeF(0, 30), QSizeF(-5, 30), QSizeF(-5, -5)}) {
        EditTemplateViewModel holder(label(size.width(), size.height()));
        const auto fit = holder.getLabelScaleZoomInBoard(QSizeF(1000, 800));
        EXPECT_TRUE(std::isfinite(fit.scale) && fit.scale > 0) << size.width() << " " << size.height();
    }
    // A label of no size opens as the smallest label, fitted like it.
    EXPECT_EQ(EditTemplateViewModel(label(0, 0)).getLabelScaleZoomInBoard().scale,
              EditTemplateViewModel(label(10, 10)).getLabelScaleZoomInBoard().scale);
    // The label is 400 × 240 dots, so a scale of 1 leaves 200 over on both axes: 600 − 400 and 440
    // − 240.
    EditTemplateViewModel holder(label(50, 30));
    EXPECT_NEAR(holder.getLabelScaleZoomInBoard(QSizeF(600, 440)).scale, 1.0, 1e-9);
}

TEST(EditTemplateViewModelFamily, KeyedByValueAndKeptUntilRemoved)
{
    auto& family = editTemplateViewModelProvider();
    const TemplateModel d = label();
    auto holder = family.read(d);
    { auto sub = family.watch(d, [](const TemplateModel&) {}); }
    EXPECT_TRUE(family.contains(d));
    // A separate but equal copy finds the same holder, so the lookup compares values and not
    // object identity.
    EXPECT_EQ(family.read(TemplateModel(d)), holder);
    family.remove(d);
    EXPECT_FALSE(family.contains(d));
}

} // namespace

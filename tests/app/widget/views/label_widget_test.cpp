/*
 * Checks how a caption label fits its text, pads it and places an icon beside it, using sizes read
 * from the widget without showing it.
 */
#include "widget/views/label_widget.h"

#include "manager/screen/screen_manage.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelWidgetTest, WideCaptionIsScaledDownNeverUp)
{
    LabelWidget wide(QStringLiteral("a caption far too long for its little box"));
    // The height stays as hinted, so the narrow width alone forces the scale below 1.
    wide.resize(60, wide.sizeHint().height());
    EXPECT_LT(wide.textScale(), 1.0);
    EXPECT_GT(wide.textScale(), 0.0);
    LabelWidget narrow(QStringLiteral("ok"));
    narrow.resize(400, narrow.sizeHint().height());
    EXPECT_DOUBLE_EQ(narrow.textScale(), 1.0);
}

TEST(LabelWidgetTest, PaddingDefaultsToSixteenEachSide)
{
    // A missing padding becomes 16 passed through uiRatio, while a given one, zero included, is
    // used as it stands: 4.0 gives 4.
    const struct {
        std::optional<double> top, bottom;
        int expectTop, expectBottom;
    } cases[] = {{std::nullopt, std::nullopt, qRound(uiRatio(16)), qRound(uiRatio(16))},
                 {0.0, std::nullopt, 0, qRound(uiRatio(16))},
                 {4.0, 2.0, 4, 2}};
    for (const auto& c : cases) {
        LabelWidget w(QStringLiteral("x"), {.bottomPadding = c.bottom, .topPadding = c.top});
        EXPECT_EQ(w.topInset(), c.expectTop);
        EXPECT_EQ(w.bottomInset(), c.expectBottom);
    }
}

TEST(LabelWidgetTest, RightIconFollowsTheCaption)
{
    LabelWidget w(QStringLiteral("caption"), {.showRightIcon = true, .tipsMessage = QStringLiteral("tips")});
    const QRect icon = w.noticeIconRect();
    EXPECT_EQ(icon.width(), qRound(uiRatio(24)));
    EXPECT_GT(icon.left(), 0);
    // Room is found for the icon without shrinking the caption.
    EXPECT_DOUBLE_EQ(w.textScale(), 1.0);
}

} // namespace

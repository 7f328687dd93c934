#include "pages/edit/editor_board_tool_widget/ribbon_layer_tool_widget.h"

#include "app/pages/edit/editor_board_tool_widget/editor_page_fixture.h"
#include "common/color/app_colors.h"
#include "pages/edit/editor_board_tool_widget/layer_btn_widget.h"

namespace {

class RibbonLayerToolWidgetTest : public EditorPageFixture {
protected:
    RibbonLayerToolWidget* bar() const { return page->board()->layerBar()->findChild<RibbonLayerToolWidget*>(); }
};

TEST_F(RibbonLayerToolWidgetTest, ButtonsAreEnabledByTheNumberSelected)
{
    model->allRibbonProvider->addNewRibbon({makeBaseTextModel(QStringLiteral("third"))});
    clock.advance(200);
    const EditRibbonViews all = views();
    struct Case {
        int selected;
        bool align;
        bool distribute;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.selected);
        if (c.selected == 0)
            model->allRibbonProvider->clearSelection();
        else
            select(all.mid(0, c.selected));
        for (int i = 0; i < RibbonLayerToolWidget::kButtonCount; ++i) {
            const bool expected = RibbonLayerToolWidget::neededSelection(i) == 3 ? c.distribute : c.align;
            EXPECT_EQ(bar()->button(i)->isOn(), expected) << i;
            EXPECT_EQ(bar()->button(i)->iconColor(), QColor::fromRgba(expected ? kBlackColor : kGrayTextColor)) << i;
            if (!expected)
                EXPECT_EQ(bar()->button(i)->hoverOpacity(), 0);
        }
    }
}

TEST_F(RibbonLayerToolWidgetTest, ATapRunsItsCommandOnceWithTheSelectedTags)
{
    select({textView(), shapeView()});
    const QList<int> tags{textView()->tag(), shapeView()->tag()};
    bar()->button(0)->tap();   // align left
    bar()->button(10)->tap();  // one layer up
    bar()->button(6)->tap();   // distributing two: nothing to space
    ASSERT_EQ(layerCalls.size(), 2);
    EXPECT_EQ(layerCalls.at(0), tags);
    EXPECT_EQ(layerCalls.at(1), tags);
    // A grey alignment button still runs its command.
    model->allRibbonProvider->clearSelection();
    bar()->button(0)->tap();
    ASSERT_EQ(layerCalls.size(), 3);
    EXPECT_TRUE(layerCalls.at(2).isEmpty());
}

} // namespace

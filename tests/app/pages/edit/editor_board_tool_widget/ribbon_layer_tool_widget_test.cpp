/*
 * Checks the layer bar: which of its buttons work for a given number of selected elements, how
 * they highlight under the pointer, and what a tap sends on. Selection is set through the fixture,
 * and the fade is stepped with the fixture's clock. Commands do not have to move anything here,
 * since the fixture records the tags of each call in layerCalls.
 */
#include "pages/edit/editor_board_tool_widget/ribbon_layer_tool_widget.h"

#include "app/pages/edit/editor_board_tool_widget/editor_page_fixture.h"
#include "common/color/app_colors.h"
#include "pages/edit/editor_board_tool_widget/layer_btn_widget.h"

#include <QTest>
#include <QWindow>

namespace {

class RibbonLayerToolWidgetTest : public EditorPageFixture {
protected:
    RibbonLayerToolWidget* bar() const { return page->board()->layerBar()->findChild<RibbonLayerToolWidget*>(); }
};

TEST_F(RibbonLayerToolWidgetTest, ButtonsAreEnabledByTheNumberSelected)
{
    model->allRibbonProvider->addNewRibbon({makeBaseTextModel(QStringLiteral("third"))});
    // Lets the added text's own delayed selection pass first; otherwise it could replace the
    // selection of a case below.
    clock.advance(200);
    const EditRibbonViews all = views();
    struct Case {
        int selected;
        bool align;
        bool distribute;
    };
    // The cases sit on both sides of the two limits: alignment works from one element,
    // distribution from three.
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.selected);
        if (c.selected == 0)
            model->allRibbonProvider->clearSelection();
        else
            select(all.mid(0, c.selected));
        for (int i = 0; i < RibbonLayerToolWidget::kButtonCount; ++i) {
            // A needed selection of three marks a distribute button; the others follow the
            // alignment limit.
            const bool expected = RibbonLayerToolWidget::neededSelection(i) == 3 ? c.distribute : c.align;
            EXPECT_EQ(bar()->button(i)->isOn(), expected) << i;
            EXPECT_EQ(bar()->button(i)->iconColor(), QColor::fromRgba(expected ? kBlackColor : kGrayTextColor)) << i;
            if (!expected)
                EXPECT_EQ(bar()->button(i)->hoverOpacity(), 0);
        }
    }
}

// The pointer resting on a button of two selected elements: an alignment button's highlight
// fades in over 200 ms and out again when the pointer leaves; a distribute button shows none.
TEST_F(RibbonLayerToolWidgetTest, TheHighlightFadesInUnderThePointerOnlyOnButtonsThatWork)
{
    select({textView(), shapeView()});
    QWindow* window = page->windowHandle();
    ASSERT_NE(window, nullptr);
    // Mouse events are sent to the page's window, so a button's centre has to be given in the
    // page's coordinates.
    const auto centreOf = [this](int i) { return bar()->button(i)->mapTo(page.get(), bar()->button(i)->rect().center()); };
    QTest::mouseMove(window, centreOf(0));
    // Delivers the move, which starts the fade; no time has passed on the clock yet, so the
    // opacity is still 0.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(bar()->button(0)->hoverOpacity(), 0);
    clock.advance(100);
    EXPECT_NEAR(bar()->button(0)->hoverOpacity(), 0.5, 0.01);
    clock.advance(100);
    EXPECT_DOUBLE_EQ(bar()->button(0)->hoverOpacity(), 1);

    // Button 6 distributes and needs three elements. Moving there also takes the pointer off
    // button 0, whose highlight must be gone 200 ms later.
    QTest::mouseMove(window, centreOf(6));
    QCoreApplication::processEvents();
    clock.advance(200);
    EXPECT_DOUBLE_EQ(bar()->button(0)->hoverOpacity(), 0);
    EXPECT_DOUBLE_EQ(bar()->button(6)->hoverOpacity(), 0);
    const QImage drawn = bar()->button(6)->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(2, drawn.height() / 2), drawn.pixelColor(drawn.width() / 2, 2));
}

TEST_F(RibbonLayerToolWidgetTest, ATapRunsItsCommandOnceWithTheSelectedTags)
{
    select({textView(), shapeView()});
    // The commands get the tags in the order of selection, text before shape.
    const QList<int> tags{textView()->tag(), shapeView()->tag()};
    bar()->button(0)->tap();   // align left
    bar()->button(10)->tap();  // one layer up
    bar()->button(6)->tap();   // distributing two: nothing to space
    // Three taps, two calls: the distribute button sent nothing.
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

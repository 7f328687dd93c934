/*
 * Checks which property panel stands beside the board for a given selection, and when it is
 * replaced. The tests change the selection through the fixture, or let a newly added element
 * select itself, then ask the host for its current panel and identify it by class or by pointer.
 * The last test follows an action from inside a panel out to the fixture's import counter.
 */
#include "pages/edit/editor_board_tool_widget/property_panel_host.h"

#include "app/pages/edit/editor_board_tool_widget/editor_page_fixture.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_shape_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_text_widget.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"

namespace {

class PropertyPanelHostTest : public EditorPageFixture {
protected:
    PropertyPanelHost* host() const { return page->board()->propertyPanel()->findChild<PropertyPanelHost*>(); }
    QWidget* panel() const { return host()->panel(); }
    // The cast gives null for a panel of any other class, so the tips panel and the empty box both
    // count as no text panel.
    bool showsTextPanel() const { return qobject_cast<EditToolTextWidget*>(panel()) != nullptr; }
};

TEST_F(PropertyPanelHostTest, OneElementShowsItsKindsPanelAndSeveralTheTipsPanel)
{
    ASSERT_TRUE(host());
    EXPECT_FALSE(showsTextPanel()); // nothing selected
    select({textView()});
    ASSERT_TRUE(showsTextPanel());
    // The panel is a scroll area, and the widget inside carries the element's UUID as its key,
    // which ties the panel to that one element.
    EXPECT_EQ(toolWidgetKey(static_cast<QScrollArea*>(panel())->widget()), textView()->ribbonUUID);
    select({textView(), shapeView()});
    EXPECT_FALSE(showsTextPanel());
    select({textView()});
    EXPECT_TRUE(showsTextPanel());
    select({shapeView()});
    EXPECT_TRUE(qobject_cast<EditToolShapeWidget*>(panel()));
    // A kind without a panel (the spreadsheet element) shows an empty box.
    EditRibbonBaseModel sheet = ribbonTransformTool().makeBaseModel(excelRibbonModelToJson(ExcelRibbonModel{}), 13);
    sheet.ribbonModelx = RibbonAttachment{RibbonModel(ExcelRibbonModel{})};
    model->allRibbonProvider->addNewRibbon({sheet}, false, false);
    select({views().back()});
    EXPECT_FALSE(showsTextPanel());
    EXPECT_TRUE(panel()->children().isEmpty());
}

TEST_F(PropertyPanelHostTest, TheSameElementKeepsItsPanelAndAnotherGetsANewOne)
{
    select({textView()});
    QWidget* first = panel();
    // Notifies the listeners again with the selection unchanged; the panel must survive this as
    // the same object.
    model->tapRibbonProvider->notice();
    EXPECT_EQ(panel(), first);
    model->allRibbonProvider->addNewRibbon({makeBaseTextModel(QStringLiteral("Second"))});
    clock.advance(200); // selects the new text
    ASSERT_TRUE(showsTextPanel());
    EXPECT_NE(panel(), first);
}

TEST_F(PropertyPanelHostTest, TheImportActionOfThePanelsWaits100ms)
{
    select({textView()});
    auto* text = qobject_cast<EditToolTextWidget*>(panel());
    ASSERT_TRUE(text);
    text->chooseSource(0); // bind without a data source: import
    EXPECT_EQ(imports, 0);
    // One millisecond short of the delay, then the last one: the import must run at 100 ms and
    // only once.
    clock.advance(99);
    EXPECT_EQ(imports, 0);
    clock.advance(1);
    EXPECT_EQ(imports, 1);
}

} // namespace

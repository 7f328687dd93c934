#include "pages/edit/editor_board_tool_widget/property_panels.h"

#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/widget/ribbon_control_tool/edit_learning_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_image_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_text_widget.h"
#include "widget/filled_box.h"

PropertyPanels PropertyPanels::standard()
{
    PropertyPanels panels;
    panels.byKind.insert(RibbonType::text, [](const PropertyPanelArgs& a) {
        return editToolTextWidget(a.view, a.list, a.importExcel, a.excel);
    });
    panels.byKind.insert(RibbonType::image, [](const PropertyPanelArgs& a) {
        return editImageToolWidget(a.view, a.board->templateViewModelProvider, a.list);
    });
    panels.byKind.insert(RibbonType::empty, [](const PropertyPanelArgs&) { return new FilledBox(Qt::black); });
    panels.tips = [](const PropertyPanelArgs& a) -> QWidget* {
        return new EditLearningWidget(a.board->templateModel().localUUID, a.board->templateViewModelProvider, a.list);
    };
    return panels;
}

#include "pages/edit/editor_board_tool_widget/property_panels.h"

#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/widget/ribbon_control_tool/edit_catalogue_tool_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_text_widget.h"
#include "widget/filled_box.h"

PropertyPanels PropertyPanels::standard()
{
    PropertyPanels panels;
    panels.byKind.insert(RibbonType::text, [](const PropertyPanelArgs& a) {
        return editToolTextWidget(a.view, a.list, a.importExcel, a.excel);
    });
    panels.byKind.insert(RibbonType::frame, [](const PropertyPanelArgs& a) {
        return editFrameToolWidget(a.view, a.list, a.board->getLastState().device, a.board->templateModel().localUUID);
    });
    panels.byKind.insert(RibbonType::resource, [](const PropertyPanelArgs& a) {
        return editResourceToolWidget(a.view, a.list, a.board->getLastState().device, a.board->templateModel().localUUID);
    });
    panels.byKind.insert(RibbonType::empty, [](const PropertyPanelArgs&) { return new FilledBox(Qt::black); });
    // Until the tips and background panel exists the area stays empty.
    panels.tips = [](const PropertyPanelArgs&) { return new QWidget; };
    return panels;
}

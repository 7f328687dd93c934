/*
 * Fills the table from element kind to the function that makes its property panel, plus the
 * function for the tips panel. No panel is built here: the panel host looks up a maker when the
 * selection changes and calls it with that moment's arguments, so the lambdas capture nothing and
 * can be shared between tabs. Text, barcode and QR panels also receive the import action and the
 * binding services, while image, frame and resource panels take extra data from the board.
 */
#include "pages/edit/editor_board_tool_widget/property_panels.h"

#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/widget/ribbon_control_tool/edit_learning_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_catalogue_tool_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_barcode_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_image_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_line_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_qr_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_serial_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_shape_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_table_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_text_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_time_widget.h"
#include "widget/filled_box.h"

PropertyPanels PropertyPanels::standard()
{
    PropertyPanels panels;
    // The makers in this table may rely on a non-null view, since the host uses the table only
    // when exactly one element is selected and was found in the list.
    panels.byKind.insert(RibbonType::text, [](const PropertyPanelArgs& a) {
        return editToolTextWidget(a.view, a.list, a.importExcel, a.excel);
    });
    panels.byKind.insert(RibbonType::table, [](const PropertyPanelArgs& a) { return editTableToolWidget(a.view, a.list); });
    panels.byKind.insert(RibbonType::barcode, [](const PropertyPanelArgs& a) {
        return editBarcodeToolWidget(a.view, a.list, a.importExcel, a.excel);
    });
    panels.byKind.insert(RibbonType::qrcode, [](const PropertyPanelArgs& a) {
        return editQrToolWidget(a.view, a.list, a.importExcel, a.excel);
    });
    panels.byKind.insert(RibbonType::time, [](const PropertyPanelArgs& a) { return editTimeToolWidget(a.view, a.list); });
    panels.byKind.insert(RibbonType::shape, [](const PropertyPanelArgs& a) { return editShapeToolWidget(a.view, a.list); });
    panels.byKind.insert(RibbonType::line, [](const PropertyPanelArgs& a) { return editLineToolWidget(a.view, a.list); });
    panels.byKind.insert(RibbonType::serial, [](const PropertyPanelArgs& a) { return editToolSerialWidget(a.view, a.list); });
    panels.byKind.insert(RibbonType::image, [](const PropertyPanelArgs& a) {
        return editImageToolWidget(a.view, a.board->templateViewModelProvider, a.list);
    });
    // Device and label id are read from the board when the panel is made, not when the table is
    // filled, so a new panel starts from the board's values at that time.
    panels.byKind.insert(RibbonType::frame, [](const PropertyPanelArgs& a) {
        return editFrameToolWidget(a.view, a.list, a.board->getLastState().device, a.board->templateModel().localUUID);
    });
    panels.byKind.insert(RibbonType::resource, [](const PropertyPanelArgs& a) {
        return editResourceToolWidget(a.view, a.list, a.board->getLastState().device, a.board->templateModel().localUUID);
    });
    // The host also uses the empty kind as a placeholder when no single element is selected, but
    // it takes the tips maker then; this entry is reached only by a selected element whose own
    // kind is empty.
    panels.byKind.insert(RibbonType::empty, [](const PropertyPanelArgs&) { return new FilledBox(Qt::black); });
    // The view is null here, so this maker must work from the board and the list alone.
    panels.tips = [](const PropertyPanelArgs& a) -> QWidget* {
        return new EditLearningWidget(a.board->templateModel().localUUID, a.board->templateViewModelProvider, a.list);
    };
    return panels;
}

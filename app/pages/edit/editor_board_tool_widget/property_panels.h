#pragma once
// Which property panel each element kind gets in the panel host, and the panel shown for no
// selection or several selected elements.
#include "pages/edit/models/ribbon_enum.h"
#include "pages/edit/widget/ribbon_control_tool/excel_binding_services.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class EditAllRibbon;
class EditRibbonBaseWidget;
class EditorBoardModel;

// What a panel is made from.
struct PropertyPanelArgs {
    std::shared_ptr<EditRibbonBaseWidget> view;  // null for the tips panel
    std::shared_ptr<EditAllRibbon> list;
    std::shared_ptr<EditorBoardModel> board;
    // Starts the spreadsheet import of the tab after 100 ms.
    std::function<void()> importExcel;
    ExcelBindingServices excel;
};

using PropertyPanelMaker = std::function<QWidget*(const PropertyPanelArgs& args)>;

struct PropertyPanels {
    QHash<RibbonType, PropertyPanelMaker> byKind;
    // No selection, several selected, or an element no longer on the board.
    PropertyPanelMaker tips;

    // The panels of the editor: one line per kind that has a panel.
    static PropertyPanels standard();
};

/*
 * Walks the board's elements in list order and returns a copy of the first spreadsheet model
 * found, skipping elements that have no view model yet.
 */
#include "pages/edit/widget/ribbon_control_tool/excel_binding_services.h"

#include "pages/edit/provider/edit_all_ribbon.h"

std::optional<ExcelRibbonModel> boardExcelModel(EditAllRibbon& list)
{
    for (const auto& view : list.getLastState()) {
        if (view->typeEnum() != RibbonType::excel || !view->ribbonViewModel)
            continue;
        const RibbonModel model = view->ribbonViewModel->getLastState();
        if (const auto* excel = std::get_if<ExcelRibbonModel>(&model))
            return *excel;
    }
    return std::nullopt;
}

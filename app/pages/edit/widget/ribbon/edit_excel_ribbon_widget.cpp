/*
 * Makes a spreadsheet view whose parsed sheets travel beside the element data: they are taken from
 * the wrapper on the way in and attached to it again on the way out.
 */
#include "pages/edit/widget/ribbon/edit_excel_ribbon_widget.h"

EditExcelRibbonWidget::EditExcelRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

void EditExcelRibbonWidget::initRibbonPorvider()
{
    // A spreadsheet element made again from a wrapper (copy, undo) keeps the sheets it had.
    auto* model = std::get_if<ExcelRibbonModel>(&ribbonModel);
    // Sheets already in the record win. This comes before the base call, which hands ribbonModel
    // to the element holder.
    if (model && model->sheetModelList.isEmpty() && baseModel.ribbonModelx) {
        if (const auto* carried = std::get_if<RibbonModel>(&baseModel.ribbonModelx->value)) {
            if (const auto* excel = std::get_if<ExcelRibbonModel>(carried))
                model->sheetModelList = excel->sheetModelList;
        }
    }
    EditRibbonBaseWidget::initRibbonPorvider();
}

EditRibbonBaseModel EditExcelRibbonWidget::makeWrapper(const QRectF& labelBgRect)
{
    EditRibbonBaseModel wrapper = EditRibbonBaseWidget::makeWrapper(labelBgRect);
    wrapper.ribbonModelx = RibbonAttachment{ribbonViewModel->getLastState()};
    return wrapper;
}

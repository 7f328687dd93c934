/*
 * Builds the view and makes its holders once the base exists.
 */
#include "pages/edit/widget/ribbon/edit_barcode_ribbon_widget.h"

EditBarcodeRibbonWidget::EditBarcodeRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

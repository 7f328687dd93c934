/*
 * Builds the view and makes its holders once the base exists.
 */
#include "pages/edit/widget/ribbon/edit_material_ribbon_widget.h"

EditMaterialRibbonWidget::EditMaterialRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

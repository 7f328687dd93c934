/*
 * Builds the view and makes its holders once the base exists.
 */
#include "pages/edit/widget/ribbon/edit_shape_ribbon_widget.h"

EditShapeRibbonWidget::EditShapeRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

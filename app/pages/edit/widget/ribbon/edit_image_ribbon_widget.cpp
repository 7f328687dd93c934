/*
 * Builds the view and makes its holders once the base exists.
 */
#include "pages/edit/widget/ribbon/edit_image_ribbon_widget.h"

EditImageRibbonWidget::EditImageRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

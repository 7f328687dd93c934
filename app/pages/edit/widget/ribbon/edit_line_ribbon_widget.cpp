/*
 * Builds the view and makes its holders once the base exists.
 */
#include "pages/edit/widget/ribbon/edit_line_ribbon_widget.h"

EditLineRibbonWidget::EditLineRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

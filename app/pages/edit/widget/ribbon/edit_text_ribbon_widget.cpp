/*
 * Builds the text element's view, calling initRibbonPorvider once the base has its arguments.
 */
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"

EditTextRibbonWidget::EditTextRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

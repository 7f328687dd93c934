/*
 * Builds the date-time element's view, calling initRibbonPorvider once the base has its arguments.
 */
#include "pages/edit/widget/ribbon/edit_time_ribbont_widget.h"

EditTimeRibbontWidget::EditTimeRibbontWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

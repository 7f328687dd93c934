#include "pages/edit/widget/ribbon/edit_time_ribbont_widget.h"

EditTimeRibbontWidget::EditTimeRibbontWidget(EditRibbonViewArgs args)
    : EditTextFitRibbonWidget(std::move(args))
{
    initRibbonPorvider();
}

void EditTimeRibbontWidget::updateSizeAfterChangeContent()
{
    refit(50);
}

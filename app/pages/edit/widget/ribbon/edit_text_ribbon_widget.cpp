#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"

EditTextRibbonWidget::EditTextRibbonWidget(EditRibbonViewArgs args)
    : EditTextFitRibbonWidget(std::move(args))
{
    initRibbonPorvider();
}

void EditTextRibbonWidget::updateSizeAfterChangeContent(qint64 durationTime)
{
    refit(durationTime);
}

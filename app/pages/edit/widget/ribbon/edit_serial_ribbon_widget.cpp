#include "pages/edit/widget/ribbon/edit_serial_ribbon_widget.h"

EditSerialRibbonWidget::EditSerialRibbonWidget(EditRibbonViewArgs args)
    : EditTextFitRibbonWidget(std::move(args))
{
    initRibbonPorvider();
}

void EditSerialRibbonWidget::updateSizeAfterChangeContent()
{
    refit(50);
}

#include "pages/edit/widget/ribbon/edit_qr_ribbon_widget.h"

EditQrRibbonWidget::EditQrRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

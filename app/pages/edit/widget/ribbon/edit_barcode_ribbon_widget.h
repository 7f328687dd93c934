#pragma once
// The canvas view of a barcode element.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditBarcodeRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditBarcodeRibbonWidget(EditRibbonViewArgs args);
};

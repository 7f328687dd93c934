#pragma once
// The canvas view of a serial-number element.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditSerialRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditSerialRibbonWidget(EditRibbonViewArgs args);

    bool isVerticalFitted = false;
    bool isStartupScheduled = false;
};

#pragma once
// The canvas view of a text element.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditTextRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditTextRibbonWidget(EditRibbonViewArgs args);

    bool isVerticalFitted = false;
    bool isStartupScheduled = false;
};

#pragma once
// The canvas view of a date and time element.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditTimeRibbontWidget : public EditRibbonBaseWidget {
public:
    explicit EditTimeRibbontWidget(EditRibbonViewArgs args);

    bool isVerticalFitted = false;
    bool isStartupScheduled = false;
};

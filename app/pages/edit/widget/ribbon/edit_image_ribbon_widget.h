#pragma once
// The canvas view of a image element.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditImageRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditImageRibbonWidget(EditRibbonViewArgs args);
};

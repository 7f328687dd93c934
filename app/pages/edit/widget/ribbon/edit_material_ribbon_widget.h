#pragma once
// The canvas view of a clip-art element.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditMaterialRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditMaterialRibbonWidget(EditRibbonViewArgs args);
};

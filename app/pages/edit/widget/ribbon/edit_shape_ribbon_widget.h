#pragma once
// The canvas view of a shape element.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditShapeRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditShapeRibbonWidget(EditRibbonViewArgs args);

protected:
    bool restoreUpdatesSummary() const override { return false; }
};

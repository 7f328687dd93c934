#pragma once
// The canvas view of a line element.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditLineRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditLineRibbonWidget(EditRibbonViewArgs args);

protected:
    bool restoreUpdatesSummary() const override { return false; }
};

#pragma once
// The canvas view of a frame-picture element; it resizes freely except on half-inch labels.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditFrameRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditFrameRibbonWidget(EditRibbonViewArgs args);

protected:
    EditRibbonLocationModel initialFrame() const override;
};

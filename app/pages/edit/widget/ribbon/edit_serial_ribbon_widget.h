#pragma once
// The canvas view of a serial-number element.
#include "pages/edit/provider/ribbon/serial/edit_serial_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_text_fit_ribbon_widget.h"

class EditSerialRibbonWidget : public EditTextFitRibbonWidget<EditSerialRibbonViewModel> {
public:
    explicit EditSerialRibbonWidget(EditRibbonViewArgs args);

    // Fits the frame to the text after a content or style change; an arc text takes its arc
    // bounds after 50 ms.
    void updateSizeAfterChangeContent();
};

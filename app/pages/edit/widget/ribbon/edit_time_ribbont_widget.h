#pragma once
// The canvas view of a date and time element.
#include "pages/edit/provider/ribbon/time/edit_time_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_text_fit_ribbon_widget.h"

class EditTimeRibbontWidget : public EditTextFitRibbonWidget<EditTimeRibbonViewModel> {
public:
    explicit EditTimeRibbontWidget(EditRibbonViewArgs args);

    // Fits the frame to the text after a content or style change; an arc text takes its arc
    // bounds after 50 ms.
    void updateSizeAfterChangeContent();
};

#pragma once
// The canvas view of a text element.
#include "pages/edit/provider/ribbon/text/edit_text_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_text_fit_ribbon_widget.h"

class EditTextRibbonWidget : public EditTextFitRibbonWidget<EditTextRibbonViewModel> {
public:
    explicit EditTextRibbonWidget(EditRibbonViewArgs args);

    // Fits the frame to the text after a content or style change; an arc text takes its arc
    // bounds after durationTime (the canvas' in-place editor passes 200 ms).
    void updateSizeAfterChangeContent(qint64 durationTime = 50);
};

#pragma once
// What the views of text, serial-number and date-time elements share: their typed view model,
// refitting the frame to the text after a content or style change, and refitting after undo
// and redo restored a record.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <QtGlobal>

template <class Holder>
class EditTextFitRibbonWidget : public EditRibbonBaseWidget {
public:
    // The element's view model; null when no view model of the kind is registered.
    Holder* textViewModel() const { return dynamic_cast<Holder*>(ribbonViewModel.get()); }

    // After restoring the record, the view model takes the frame holder (without listening to
    // it) and the frame is fitted to the restored text.
    void updateContent(const RibbonModel& model) override;

    bool isVerticalFitted = false;
    bool isStartupScheduled = false;

protected:
    using EditRibbonBaseWidget::EditRibbonBaseWidget;

    // Horizontal text at once, vertical text a frame later, arc text after delayMs.
    void refit(qint64 delayMs);
};

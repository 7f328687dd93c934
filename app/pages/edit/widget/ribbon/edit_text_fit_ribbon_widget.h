#pragma once
// What the views of text, serial-number and date-time elements share: their typed view model,
// keeping the frame fitted to the text (bound to the frame after each build, fitted once after
// the first), refitting after a content or style change, and after undo and redo restored a
// record.
#include "common/clock/timer.h"
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <QtGlobal>

template <class Holder>
class EditTextFitRibbonWidget : public EditRibbonBaseWidget {
public:
    // The element's view model; null when no view model of the kind is registered.
    Holder* textViewModel() const { return dynamic_cast<Holder*>(ribbonViewModel.get()); }

    // After restoring the record, the view model takes the frame holder (without listening to
    // it) and the frame is fitted to the restored text, along the text's own sides however the
    // element is turned.
    void updateContent(const RibbonModel& model) override;

    // Binds the view model to the frame and fits the frame to the text at once, for a board that
    // draws without waiting (the print panel's).
    void fitNow();
    // An arc text's frame takes the size of its arc's box at once, its corner kept, as after an
    // edit in the panel; other directions are left as they are.
    void fitArcNow();

    bool isVerticalFitted = false;
    bool isStartupScheduled = false;

    static constexpr qint64 kBindDelayMs = 100;
    static constexpr qint64 kArcBoundsDelayMs = 200;
    static constexpr qint64 kFirstFitDelayMs = 300;

protected:
    using EditRibbonBaseWidget::EditRibbonBaseWidget;

    // Horizontal text at once, vertical text a frame later, arc text after delayMs.
    void refit(qint64 delayMs);
    // The bind after every build; the arc bounds and the first fit after the first build only.
    void onBuilt() override;

private:
    // The frame follows every later change of its width or height; the panel summary takes the
    // element's record.
    void bindFrame();
    // An arc text's bounds for the frame's size, stored on the frame holder.
    void storeArcBounds();
    void fitToText();

    Timer m_bindTimer;
    Timer m_arcBoundsTimer;
    Timer m_firstFitTimer;
};

// A text, serial-number or date-time view bound and fitted at once (fitNow); other views are
// left as they are.
void fitTextFrameNow(EditRibbonBaseWidget& view);

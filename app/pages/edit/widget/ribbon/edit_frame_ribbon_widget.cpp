/*
 * Builds a view whose first frame may be resized freely unless isHalfInch is set, whatever the
 * base frame says.
 */
#include "pages/edit/widget/ribbon/edit_frame_ribbon_widget.h"

EditFrameRibbonWidget::EditFrameRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

EditRibbonLocationModel EditFrameRibbonWidget::initialFrame() const
{
    EditRibbonLocationModel frame = EditRibbonBaseWidget::initialFrame();
    frame.isFreeDarg = !isHalfInch;
    return frame;
}

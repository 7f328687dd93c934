/*
 * Replaces the picture address in a decorative frame's record and provides the one family that
 * creates such holders from their key.
 */
#include "pages/edit/provider/ribbon/picture/edit_frame_ribbon_view_model.h"

void EditFrameRibbonViewModel::updateImageUrl(const QString& url)
{
    change([&](FrameRibbonModel& m) { m.imageSrc = url; });
}

EditFrameRibbonViewModelFamily& editFrameRibbonViewModelProvider()
{
    static EditFrameRibbonViewModelFamily family(
        [](const FrameRibbonModel& key) { return std::make_shared<EditFrameRibbonViewModel>(key); });
    return family;
}

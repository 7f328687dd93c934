/*
 * Replaces the picture source in an image element's record and provides the one family that
 * creates such holders from their key.
 */
#include "pages/edit/provider/ribbon/picture/edit_image_ribbon_view_model.h"

void EditImageRibbonViewModel::updateImgSrc(const QString& path)
{
    change([&](ImageRibbonModel& m) { m.imageSrc = path; });
}

EditImageRibbonViewModelFamily& editImageRibbonViewModelProvider()
{
    static EditImageRibbonViewModelFamily family(
        [](const ImageRibbonModel& key) { return std::make_shared<EditImageRibbonViewModel>(key); });
    return family;
}

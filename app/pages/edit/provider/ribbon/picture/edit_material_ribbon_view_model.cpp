/*
 * Swaps the picture reference of a clip-art record through the shared change step and owns the
 * family its holders are read from.
 */
#include "pages/edit/provider/ribbon/picture/edit_material_ribbon_view_model.h"

void EditMaterialRibbonViewModel::updateImageUrl(const QString& url)
{
    change([&](ResourceRibbonModel& m) { m.imageSrc = url; });
}

EditMaterialRibbonViewModelFamily& editMaterialRibbonViewModelProvider()
{
    static EditMaterialRibbonViewModelFamily family(
        [](const ResourceRibbonModel& key) { return std::make_shared<EditMaterialRibbonViewModel>(key); });
    return family;
}

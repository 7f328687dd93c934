#pragma once
// The state holder of one clip-art element: the catalogue picture, mirrored or not.
#include "pages/edit/provider/ribbon/ribbon_record_view_model.h"

class EditMaterialRibbonViewModel : public RibbonRecordViewModel<ResourceRibbonModel> {
public:
    using RibbonRecordViewModel::RibbonRecordViewModel;

    // Every other field stays, the mirroring included.
    void updateImageUrl(const QString& url);
};

using EditMaterialRibbonViewModelFamily = RibbonRecordFamily<ResourceRibbonModel, EditMaterialRibbonViewModel>;
EditMaterialRibbonViewModelFamily& editMaterialRibbonViewModelProvider();

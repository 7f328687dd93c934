#pragma once
// The state holder of one picture element: the picture reference and its settings; the frame
// holder keeps the geometry, which only the element JSON takes back.
#include "pages/edit/provider/ribbon/ribbon_record_view_model.h"

class EditImageRibbonViewModel : public RibbonRecordViewModel<ImageRibbonModel> {
public:
    using RibbonRecordViewModel::RibbonRecordViewModel;

    // Every other field stays, the picture settings included.
    void updateImgSrc(const QString& path);
};

using EditImageRibbonViewModelFamily = RibbonRecordFamily<ImageRibbonModel, EditImageRibbonViewModel>;
EditImageRibbonViewModelFamily& editImageRibbonViewModelProvider();

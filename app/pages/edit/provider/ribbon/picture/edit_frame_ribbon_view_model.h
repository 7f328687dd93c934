#pragma once
// The state holder of one decorative frame element: the catalogue picture the canvas stretches
// over the element, mirrored or not.
#include "pages/edit/provider/ribbon/ribbon_record_view_model.h"

class EditFrameRibbonViewModel : public RibbonRecordViewModel<FrameRibbonModel> {
public:
    using RibbonRecordViewModel::RibbonRecordViewModel;

    // Every other field stays, the mirroring included.
    void updateImageUrl(const QString& url);
};

using EditFrameRibbonViewModelFamily = RibbonRecordFamily<FrameRibbonModel, EditFrameRibbonViewModel>;
EditFrameRibbonViewModelFamily& editFrameRibbonViewModelProvider();

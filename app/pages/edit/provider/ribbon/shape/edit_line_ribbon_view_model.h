#pragma once
// The state holder of one line element: stroke width, dashes and dash length.
#include "pages/edit/provider/ribbon/ribbon_record_view_model.h"

class EditLineRibbonViewModel : public RibbonRecordViewModel<LineRibbonModel> {
public:
    using RibbonRecordViewModel::RibbonRecordViewModel;

    // Stored as given; the panel keeps them within its ranges.
    void updatelineThickness(double millimetres);
    void updatelineGap(double millimetres);
    void updateDotted(bool dotted);
};

using EditLineRibbonViewModelFamily = RibbonRecordFamily<LineRibbonModel, EditLineRibbonViewModel>;
EditLineRibbonViewModelFamily& editLineRibbonViewModelProvider();

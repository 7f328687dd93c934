#pragma once
// The state holder of one serial-number element: its record, its text (prefix, number,
// suffix) and the fitting of its frame to the text with the start value.
#include "pages/edit/provider/ribbon/text/ribbon_text_view_model.h"

class EditSerialRibbonViewModel : public RibbonTextViewModel<SerialRibbonModel> {
public:
    using RibbonTextViewModel::RibbonTextViewModel;

    // Frames are fitted to the text with the start value.
    QString measuredText() override { return getContent(false); }
    // Without increment: prefix + startValue + suffix. With it: the number of the label being
    // printed (index), counted on the digit string; up to label 1, and for a start value that
    // is not all digits, the start value itself.
    QString getContent(bool increment = false);
};

using EditSerialRibbonViewModelFamily = RibbonRecordFamily<SerialRibbonModel, EditSerialRibbonViewModel>;
EditSerialRibbonViewModelFamily& editSerialRibbonViewModelProvider();

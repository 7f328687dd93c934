#pragma once
// The state holder of one shape element: which shape, outlined or filled, stroke and dashes.
#include "pages/edit/provider/ribbon/ribbon_record_view_model.h"

class EditShapeRibbonViewModel : public RibbonRecordViewModel<ShapeRibbonModel> {
public:
    using RibbonRecordViewModel::RibbonRecordViewModel;

    // Stored as given; the panel keeps them within its ranges.
    void updatelineThickness(double millimetres);
    void updatelineGap(double millimetres);
    void updateDotted(bool dotted);
    void updateFill(bool filled);
    void updateShape(int shape);

    // The shape drawn: a stored value that no member carries is drawn as the first shape, logged.
    ShapeOption shapeOption();
};

using EditShapeRibbonViewModelFamily = RibbonRecordFamily<ShapeRibbonModel, EditShapeRibbonViewModel>;
EditShapeRibbonViewModelFamily& editShapeRibbonViewModelProvider();

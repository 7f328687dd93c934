#pragma once
// The canvas view of a two-dimensional code element.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditQrRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditQrRibbonWidget(EditRibbonViewArgs args);

    QString drawnContent;
    int drawnEncodingType = 1;

protected:
    bool restoreUpdatesSummary() const override { return false; }
};

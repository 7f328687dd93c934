#pragma once
// The view of a label's spreadsheet element: no frame; its wrapper carries the parsed sheets.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditExcelRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditExcelRibbonWidget(EditRibbonViewArgs args);

protected:
    void initRibbonPorvider() override;
    EditRibbonBaseModel makeWrapper(const QRectF& labelBgRect) override;
};

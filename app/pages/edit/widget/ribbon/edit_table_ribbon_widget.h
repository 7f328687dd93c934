#pragma once
// The canvas view of a table element: its frame takes the size of its laid-out cells.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

class EditTableRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditTableRibbonWidget(EditRibbonViewArgs args);

    void updateContent(const RibbonModel& model) override;

protected:
    void initRibbonPorvider() override;
    EditRibbonLocationModel initialFrame() const override;
    std::optional<QRectF> wrapperAnchor() const override { return std::nullopt; }
};

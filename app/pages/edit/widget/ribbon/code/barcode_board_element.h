#pragma once
// A barcode element as the label board draws it: the view's frame and its renderer over the
// element's current record. It also tells whether the content can be drawn, so that printing
// can refuse an element that shows the error mark.
#include "pages/edit/widget/ribbon/board/view_board_element.h"
#include "pages/edit/widget/ribbon/code/barcode_renderer.h"

#include <memory>

class EditBarcodeRibbonViewModel;
class EditBarcodeRibbonWidget;

class BarcodeBoardElement : public ViewBoardElement {
public:
    explicit BarcodeBoardElement(std::shared_ptr<EditBarcodeRibbonWidget> view);

    void paintContent(QPainter& painter, const QSizeF& size) const override;

    // Why the current content cannot be drawn at the current size; empty when it can.
    QString contentError() const override;
    // The hover text over the element; empty while the content can be drawn.
    QString toolTip() const override;

private:
    BarcodeRenderer::Input input() const;

    EditBarcodeRibbonViewModel* m_viewModel;
};

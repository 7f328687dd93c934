#pragma once
// A barcode element as the label board draws it: the view's frame and its renderer over the
// element's current record. It also tells whether the content can be drawn, so that printing
// can refuse an element that shows the error mark.
#include "pages/edit/label_board/label_board_element.h"
#include "pages/edit/widget/ribbon/code/barcode_renderer.h"
#include "shared/state/subscription.h"

#include <memory>

class EditBarcodeRibbonViewModel;
class EditBarcodeRibbonWidget;

class BarcodeBoardElement : public LabelBoardElement {
public:
    explicit BarcodeBoardElement(std::shared_ptr<EditBarcodeRibbonWidget> view);

    int tag() const override;
    QRectF frame() const override;
    double rotation() const override;
    quint64 contentRevision() const override { return m_revision; }
    void paintContent(QPainter& painter, const QSizeF& size) const override;

    // Why the current content cannot be drawn at the current size; empty when it can.
    QString contentError() const;
    bool isContentInvalid() const { return !contentError().isEmpty(); }
    // The hover text over the element; empty while the content can be drawn.
    QString toolTip() const;

private:
    BarcodeRenderer::Input input() const;
    QSizeF unturnedSize() const;

    std::shared_ptr<EditBarcodeRibbonWidget> m_view;
    EditBarcodeRibbonViewModel* m_viewModel;
    quint64 m_revision = 1;
    state::Subscription m_modelWatch;
};

#pragma once
// A two-dimensional code element as the label board draws it: the view's frame and its renderer
// over the element's current record, with the PDF417 picture kept on its view model. It also
// tells whether the content can be drawn, so that printing can refuse an element that shows the
// error mark.
#include "pages/edit/widget/ribbon/board/view_board_element.h"
#include "pages/edit/widget/ribbon/code/qr_renderer.h"

#include <memory>

class EditQrRibbonViewModel;
class EditQrRibbonWidget;

class QrBoardElement : public ViewBoardElement {
public:
    explicit QrBoardElement(std::shared_ptr<EditQrRibbonWidget> view);

    void paintContent(QPainter& painter, const QSizeF& size) const override;

    // Why the current content cannot be drawn at the current size; empty when it can.
    QString contentError() const override;
    // The hover text over the element; empty while the content can be drawn.
    QString toolTip() const override;

private:
    QrRenderer::Input input(const QSizeF& size) const;

    EditQrRibbonViewModel* m_viewModel;
};

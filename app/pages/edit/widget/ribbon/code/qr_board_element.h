#pragma once
// A two-dimensional code element as the label board draws it: the view's frame and its renderer
// over the element's current record, with the PDF417 picture kept on its view model. It also
// tells whether the content can be drawn, so that printing can refuse an element that shows the
// error mark.
#include "pages/edit/label_board/label_board_element.h"
#include "pages/edit/widget/ribbon/code/qr_renderer.h"
#include "shared/state/subscription.h"

#include <memory>

class EditQrRibbonViewModel;
class EditQrRibbonWidget;

class QrBoardElement : public LabelBoardElement {
public:
    explicit QrBoardElement(std::shared_ptr<EditQrRibbonWidget> view);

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
    QrRenderer::Input input(const QSizeF& size) const;
    QSizeF unturnedSize() const;

    std::shared_ptr<EditQrRibbonWidget> m_view;
    EditQrRibbonViewModel* m_viewModel;
    quint64 m_revision = 1;
    state::Subscription m_modelWatch;
};

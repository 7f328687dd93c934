#pragma once
// One element view as the label board draws it: its frame from the element's frame holder and
// its content from the element's view model. Until the per-kind renderers exist the content is
// the element's text, fitted into its box, over a thin outline of the box.
#include "pages/edit/label_board/label_board_element.h"
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <memory>

class RibbonBoardElement : public LabelBoardElement {
public:
    explicit RibbonBoardElement(std::shared_ptr<EditRibbonBaseWidget> view);

    const std::shared_ptr<EditRibbonBaseWidget>& view() const { return m_view; }

    int tag() const override;
    QRectF frame() const override;
    double rotation() const override;
    quint64 contentRevision() const override;
    void paintContent(QPainter& painter, const QSizeF& size) const override;

private:
    std::shared_ptr<EditRibbonBaseWidget> m_view;
};

#pragma once
// One element view as the label board draws it, for the screen, printing and export alike: the
// renderer of the element's kind over its frame holder and view model. Printing asks it whether
// the element can be drawn as entered.
#include "pages/edit/label_board/label_board_element.h"
#include "pages/edit/widget/ribbon/board/view_board_element.h"
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <QString>

#include <memory>

class RibbonBoardElement : public LabelBoardElement {
public:
    explicit RibbonBoardElement(std::shared_ptr<EditRibbonBaseWidget> view);

    const std::shared_ptr<EditRibbonBaseWidget>& view() const { return m_view; }
    // The renderer of the element's kind.
    const ViewBoardElement& content() const { return *m_content; }

    int tag() const override;
    QRectF frame() const override;
    double rotation() const override;
    quint64 contentRevision() const override;
    void paintContent(QPainter& painter, const QSizeF& size) const override;

    // Why the element cannot be drawn as entered (a code its symbology refuses); empty when it
    // can. Printing refuses a label with such an element.
    QString contentError() const { return m_content->contentError(); }
    // The hover text over the element; empty when there is none.
    QString toolTip() const { return m_content->toolTip(); }
    // A print's printer dots per board unit: its codes are judged and drawn for them.
    void setPrintDotsPerUnit(double dots) { m_content->setPrintDotsPerUnit(dots); }

private:
    std::shared_ptr<EditRibbonBaseWidget> m_view;
    std::shared_ptr<ViewBoardElement> m_content;
};

/*
 * Draws a line element from its view model's current record, read at each paint, with the record's
 * millimetres turned into board units by the factor shapes use.
 */
#include "pages/edit/widget/ribbon/shape/line_board_element.h"

#include "pages/edit/provider/ribbon/shape/edit_line_ribbon_view_model.h"
#include "pages/edit/widget/board_widget/dashed_line_painter.h"
#include "pages/edit/widget/ribbon/edit_line_ribbon_widget.h"
#include "pages/edit/widget/ribbon/shape/shape_board_element.h"

// The view is copied into the base, not moved, because the next initializer still reads it.
LineBoardElement::LineBoardElement(std::shared_ptr<EditLineRibbonWidget> view)
    : ViewBoardElement(view)
    , m_viewModel(dynamic_cast<EditLineRibbonViewModel*>(view->ribbonViewModel.get()))
{
    // paintContent uses this pointer unchecked, so the view must carry an EditLineRibbonViewModel.
    Q_ASSERT(m_viewModel);
}

void LineBoardElement::paintContent(QPainter& painter, const QSizeF& size) const
{
    const LineRibbonModel m = m_viewModel->lastState();
    paint(painter, {m.isDotted, m.lineThickness, m.lineGap}, size);
}

void LineBoardElement::paint(QPainter& painter, const Input& input, const QSizeF& size)
{
    const double dash = input.lineGap * ShapeBoardElement::kDotsPerMm;
    DashedLinePainter(size.width(), input.lineThickness * ShapeBoardElement::kDotsPerMm, Qt::black, input.dotted, dash,
                      dash)
        .paint(painter, size);
}

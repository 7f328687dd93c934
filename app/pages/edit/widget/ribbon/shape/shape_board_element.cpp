/*
 * Paints a shape element from the latest state of its view model. The constructor keeps a plain
 * pointer to that model, each repaint reads the state anew, and the static paint turns millimetres
 * into board dots and hands the drawing to a rectangle or ellipse painter. As paint takes plain
 * values, it needs no view.
 */
#include "pages/edit/widget/ribbon/shape/shape_board_element.h"

#include "pages/edit/provider/ribbon/shape/edit_shape_ribbon_view_model.h"
#include "pages/edit/widget/board_widget/circle_painter.h"
#include "pages/edit/widget/board_widget/rect_painter.h"
#include "pages/edit/widget/ribbon/edit_shape_ribbon_widget.h"

namespace {

// The corner value of a rounded rectangle: radius 10 filled, 2.5 outlined.
constexpr double kRoundedCorner = 5;
// The dash length of the kinds drawn solid.
constexpr double kSolidDash = 5;

} // namespace

ShapeBoardElement::ShapeBoardElement(std::shared_ptr<EditShapeRibbonWidget> view)
    : ViewBoardElement(view)
    , m_viewModel(dynamic_cast<EditShapeRibbonViewModel*>(view->ribbonViewModel.get()))
{
    // The view must carry a shape view model: the cast gives null for another type, and
    // paintContent uses the pointer without a check.
    Q_ASSERT(m_viewModel);
}

void ShapeBoardElement::paintContent(QPainter& painter, const QSizeF& size) const
{
    const ShapeRibbonModel m = m_viewModel->lastState();
    paint(painter, {m_viewModel->shapeOption(), m.isFilled, m.isDotted, m.lineThickness, m.lineGap}, size);
}

void ShapeBoardElement::paint(QPainter& painter, const Input& input, const QSizeF& size)
{
    // 203 / 25.4 is about 7.99 dots per millimetre, so a 0.5 mm line becomes a stroke of about 4
    // dots.
    const double stroke = input.lineThickness * kDotsPerMm;
    const double dash = input.lineGap * kDotsPerMm;
    switch (input.shape) {
    case ShapeOption::roundedRectangle:
        RectPainter(input.filled, stroke, kRoundedCorner, dash, input.dotted).paint(painter, size);
        break;
    case ShapeOption::rectangle:
        RectPainter(input.filled, stroke, 0, dash, input.dotted).paint(painter, size);
        break;
    case ShapeOption::circle:
    case ShapeOption::oval:
        CirclePainter(input.filled, stroke, input.dotted, dash).paint(painter, size);
        break;
    case ShapeOption::star:
    case ShapeOption::triangle:
    case ShapeOption::straightLine:
        // Dotted is false here whatever the input says, so the line gap has no part; fill and
        // stroke still apply.
        CirclePainter(input.filled, stroke, false, kSolidDash).paint(painter, size);
        break;
    }
}

#pragma once
// A shape element as the label board draws it: a rectangle, rounded rectangle or ellipse,
// filled, outlined or dashed, in black. Kinds without a drawing of their own (star, triangle,
// straight line) are drawn as a solid ellipse outline, or a filled ellipse.
#include "pages/edit/models/ribbon_enum.h"
#include "pages/edit/widget/ribbon/board/view_board_element.h"

#include <memory>

class EditShapeRibbonViewModel;
class EditShapeRibbonWidget;

class ShapeBoardElement : public ViewBoardElement {
public:
    // Board dots per millimetre of stroke and dash settings.
    static constexpr double kDotsPerMm = 203 / 25.4;

    struct Input {
        ShapeOption shape = ShapeOption::rectangle;
        bool filled = false;
        bool dotted = false;
        double lineThickness = 0;  // mm
        double lineGap = 0;        // mm
    };

    explicit ShapeBoardElement(std::shared_ptr<EditShapeRibbonWidget> view);

    void paintContent(QPainter& painter, const QSizeF& size) const override;
    // Draws into (0, 0, size).
    static void paint(QPainter& painter, const Input& input, const QSizeF& size);

private:
    EditShapeRibbonViewModel* m_viewModel;
};

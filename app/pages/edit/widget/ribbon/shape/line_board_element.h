#pragma once
// A line element as the label board draws it: a horizontal black line through the middle of
// its unturned box, as long as the box is wide, solid or dashed with gaps as long as the dashes.
#include "pages/edit/widget/ribbon/board/view_board_element.h"

#include <memory>

class EditLineRibbonViewModel;
class EditLineRibbonWidget;

class LineBoardElement : public ViewBoardElement {
public:
    struct Input {
        bool dotted = false;
        double lineThickness = 0;  // mm
        double lineGap = 0;        // mm
    };

    explicit LineBoardElement(std::shared_ptr<EditLineRibbonWidget> view);

    void paintContent(QPainter& painter, const QSizeF& size) const override;
    // Draws into (0, 0, size).
    static void paint(QPainter& painter, const Input& input, const QSizeF& size);

private:
    EditLineRibbonViewModel* m_viewModel;
};

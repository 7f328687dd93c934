#pragma once
// The handle layer of a selected element inside its frame: the outline just outside the element,
// the lock badge of a locked element and the resize handles its kind offers. Handles are child
// widgets of the frame, kept across re-placements so that a drag survives the frame moving; a
// drag step changes the element's frame by the handle rules and the drag's end records one undo
// step.
#include "pages/edit/editor_board/board_point.h"
#include "pages/edit/editor_board/element_frame_context.h"

#include <array>
#include <memory>

class QPainter;

class GesDragDotBoardWidget {
public:
    GesDragDotBoardWidget(QWidget* frame, std::shared_ptr<EditRibbonBaseWidget> view, std::shared_ptr<ElementFrameContext> context);

    // Shows the handles of the element's current state around `area` (the frame's rectangle in its
    // own pixels) or hides them all when `visible` is false. `element` is the element's box in the
    // same pixels: inside it only the dots take the pointer, so that a small element still moves,
    // and only while the element is selected `alone`: a press on any element of a larger selection
    // moves the selection, however small the element and however its dots cover it.
    void layout(const QRectF& area, const QRectF& element, bool visible, bool alone);
    // The outline and lock badge; `element` is the element's rectangle in frame pixels.
    void paint(QPainter& painter, const QRectF& area, const QRectF& element) const;

    // None until the element is first selected.
    BoardPoint* handle(GesDragDotRules::DragDot dot) const { return m_points.at(size_t(dot)); }
    QList<GesDragDotRules::DragDot> shownHandles() const;
    // A handle is being dragged.
    bool dragging() const;

private:
    void makeHandles();
    void step(GesDragDotRules::DragDot dot, const QPointF& screenDelta);
    void end();

    QWidget* m_frame = nullptr;
    std::shared_ptr<EditRibbonBaseWidget> m_view;
    std::shared_ptr<ElementFrameContext> m_context;
    std::array<BoardPoint*, 8> m_points{};
};

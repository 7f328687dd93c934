#pragma once
// One resize handle of a selected element: a square hit area around a white dot in a theme-
// coloured ring, with the cursor of its direction. It reports each step of a drag in screen
// pixels and the end of a drag that moved; a press without movement reports nothing.
#include "pages/edit/editor_board/ges_drag_dot_rules.h"

#include <QWidget>

#include <functional>

class BoardPoint : public QWidget {
    Q_OBJECT
public:
    BoardPoint(GesDragDotRules::DragDot dot, std::function<void(GesDragDotRules::DragDot, const QPointF& screenDelta)> onStep,
               std::function<void()> onEnd, QWidget* parent);

    GesDragDotRules::DragDot dot() const { return m_dot; }
    bool dragging() const { return m_dragging; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GesDragDotRules::DragDot m_dot;
    std::function<void(GesDragDotRules::DragDot, const QPointF&)> m_onStep;
    std::function<void()> m_onEnd;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressGlobal;
    QPointF m_lastGlobal;
};

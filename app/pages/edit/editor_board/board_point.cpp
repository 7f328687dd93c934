/*
 * Turns mouse events on one handle into resize steps. A left press stores the global position,
 * moves past the system's drag distance start the drag, and each later move reports the difference
 * from the last position. The release reports the end if a drag had started. Moves without a press
 * go on to the parent.
 */
#include "pages/edit/editor_board/board_point.h"

#include "pages/edit/editor_board/element_frame_paint.h"
#include "startup/custom_mouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

using GesDragDotRules::DragDot;

namespace {

// Each corner has its own cursor, top and bottom share the vertical one, and every dot not named
// here gets the horizontal one.
QCursor cursorOf(DragDot dot)
{
    const AppCursors& cursors = appCursors();
    switch (dot) {
    case DragDot::LT:
        return cursors.iconCursorLT;
    case DragDot::RB:
        return cursors.iconCursorRB;
    case DragDot::RT:
        return cursors.iconCursorRT;
    case DragDot::LB:
        return cursors.iconCursorLB;
    case DragDot::Top:
    case DragDot::Bottom:
        return cursors.iconCursorVertical;
    default:
        return cursors.iconCursorHorizontal;
    }
}

} // namespace

BoardPoint::BoardPoint(DragDot dot, std::function<void(DragDot, const QPointF&)> onStep, std::function<void()> onEnd,
                       QWidget* parent)
    : QWidget(parent)
    , m_dot(dot)
    , m_onStep(std::move(onStep))
    , m_onEnd(std::move(onEnd))
{
    setCursor(cursorOf(dot));
    setAttribute(Qt::WA_NoSystemBackground);
    // The pointer moving on over a handle is passed on to the frame, which follows it: a handle
    // reaches over its neighbours, and the one the pointer comes onto is to get the press.
    setMouseTracking(true);
}

void BoardPoint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is made from the width alone, so the widget has to be kept square.
    painter.drawPixmap(0, 0, ElementFramePaint::handlePicture(width(), devicePixelRatioF()));
}

void BoardPoint::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_dragging = false;
    // Global positions are used because the handle itself moves as the element is resized; local
    // ones would shift with it.
    m_pressGlobal = event->globalPosition();
    m_lastGlobal = m_pressGlobal;
}

void BoardPoint::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    const QPointF global = event->globalPosition();
    if (!m_dragging) {
        if (QLineF(global, m_pressGlobal).length() < QApplication::startDragDistance())
            return;
        m_dragging = true;
    }
    // The first step is measured from the press, so no travel is lost: with a drag distance of 10,
    // a move of 4 reports nothing and a move on to 12 reports 12.
    const QPointF delta = global - m_lastGlobal;
    m_lastGlobal = global;
    if (m_onStep)
        m_onStep(m_dot, delta);
}

void BoardPoint::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    if (!m_dragging)
        return;
    // Cleared before the callback, so dragging() is already false while the end is handled.
    m_dragging = false;
    if (m_onEnd)
        m_onEnd();
}

#include "pages/edit/editor_board/ges_drag_dot_board_widget.h"

#include "common/log/llog.h"
#include "manager/screen/layout_constants.h"
#include "pages/edit/editor_board/element_frame_paint.h"

#include <QRegion>

using GesDragDotRules::DragDot;

namespace {

// The part of a handle's square (in its own pixels) that takes the pointer: all of it but where
// it covers the element, where only its dot does when `dotInside`. A press elsewhere on the
// element moves it.
QRegion hitArea(const QRectF& square, const QRectF& element, bool dotInside)
{
    const QRectF local(QPointF(), square.size());
    const QRect inside = element.translated(-square.topLeft()).toRect();
    const QRegion outside = QRegion(local.toRect()).subtracted(QRegion(inside));
    if (!dotInside)
        return outside;
    // A pixel more than the drawn dot, for its smoothed edge.
    const QRect dot = ElementFramePaint::handleDot(local).toAlignedRect().adjusted(-1, -1, 1, 1);
    return outside.united(QRegion(dot, QRegion::Ellipse));
}

} // namespace

GesDragDotBoardWidget::GesDragDotBoardWidget(QWidget* frame, std::shared_ptr<EditRibbonBaseWidget> view,
                                             std::shared_ptr<ElementFrameContext> context)
    : m_frame(frame)
    , m_view(std::move(view))
    , m_context(std::move(context))
{
}

void GesDragDotBoardWidget::makeHandles()
{
    // Made at the first selection only: most frames are never selected, and eight widgets per
    // element add up on a large label.
    if (m_points.front())
        return;
    for (int i = 0; i < 8; ++i) {
        auto* point = new BoardPoint(
            DragDot(i), [this](DragDot dot, const QPointF& delta) { step(dot, delta); }, [this] { end(); }, m_frame);
        point->hide();
        m_points.at(size_t(i)) = point;
    }
}

bool GesDragDotBoardWidget::dragging() const
{
    for (BoardPoint* point : m_points)
        if (point && point->dragging())
            return true;
    return false;
}

QList<DragDot> GesDragDotBoardWidget::shownHandles() const
{
    QList<DragDot> shown;
    for (BoardPoint* point : m_points)
        if (point && !point->isHidden())
            shown.append(point->dot());
    return shown;
}

void GesDragDotBoardWidget::layout(const QRectF& area, const QRectF& element, bool visible, bool alone)
{
    const QList<DragDot> dots =
        visible ? ElementFramePaint::shownHandles(m_view->ribbonCombinedProvider->state(), m_view->localtionViewModel()->getLastState())
                : QList<DragDot>();
    if (dots.isEmpty() && !m_points.front())
        return;
    makeHandles();
    for (BoardPoint* point : m_points) {
        if (!dots.contains(point->dot())) {
            // A handle under the pointer keeps its drag until the release.
            if (!point->dragging())
                point->hide();
            continue;
        }
        const QRect square = ElementFramePaint::handleSquare(point->dot(), area, m_context->pointSize).toRect();
        point->setGeometry(square);
        point->setMask(hitArea(QRectF(square), element, alone));
        point->show();
    }
    // Stacked in the order of the table: a handle added later lies above.
    for (DragDot dot : dots)
        handle(dot)->raise();
}

void GesDragDotBoardWidget::paint(QPainter& painter, const QRectF& area, const QRectF& element) const
{
    ElementFramePaint::paintOutline(painter, m_view->ribbonCombinedProvider->state(), m_view->localtionViewModel()->getLastState(),
                                    area, element, m_context->pointSize, m_context->zoom->state());
}

void GesDragDotBoardWidget::step(DragDot dot, const QPointF& screenDelta)
{
    const double zoom = m_context->zoom->state();
    if (!(zoom > 0))
        return;
    RibbonLocaltionViewModel* holder = m_view->localtionViewModel();
    const EditRibbonLocationModel frame = holder->getLastState();
    const GesDragDotRules::MinSize defaults{kGestureWidgetMinWidth(), kGestureWidgetMinHeight()};
    const auto& summary = *m_view->ribbonCombinedProvider;
    const GesDragDotRules::MinSize panel{summary.minDragWidth().value_or(defaults.width),
                                         summary.minDragHeight().value_or(defaults.height)};
    const auto next =
        GesDragDotRules::dragStep(dot, frame, screenDelta.x() / zoom, screenDelta.y() / zoom, panel, defaults);
    if (next)
        holder->setState(*next);
}

void GesDragDotBoardWidget::end()
{
    llog().d(QStringLiteral("拖动 点结束 "));
    m_view->onPanEndBlock();
    m_context->list->record();
}

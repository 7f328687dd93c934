#include "pages/edit/editor_board/ges_drag_dot_board_widget.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "manager/screen/layout_constants.h"

#include <QPainter>
#include <QPainterPath>

using GesDragDotRules::DragDot;

namespace {

constexpr double kOutlineWidth = 3;

bool isArcText(const CombinedModel& summary)
{
    const RibbonType t = summary.ribbonType;
    return (t == RibbonType::text || t == RibbonType::time || t == RibbonType::serial) && summary.text_textDir.value_or(0) == 2;
}

void paintLock(QPainter& painter, const QRectF& badge)
{
    painter.fillRect(badge, QColor::fromRgba(kBoardLockColor));
    const double u = badge.width() / 10;
    QPen pen(Qt::white, std::max(1.0, u * 0.8));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF body(badge.left() + 2.5 * u, badge.top() + 4.5 * u, 5 * u, 3.8 * u);
    painter.drawRoundedRect(body, u * 0.6, u * 0.6);
    QPainterPath shackle;
    shackle.moveTo(body.left() + u, body.top());
    shackle.lineTo(body.left() + u, body.top() - u);
    shackle.arcTo(QRectF(body.left() + u, body.top() - 2.6 * u, 3 * u, 3.2 * u), 180, -180);
    shackle.lineTo(body.right() - u, body.top());
    painter.drawPath(shackle);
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

void GesDragDotBoardWidget::layout(const QRectF& area, bool visible)
{
    const CombinedModel summary = m_view->ribbonCombinedProvider->state();
    const QList<DragDot> dots = visible && !isArcText(summary)
                                    ? GesDragDotRules::handlesFor(summary, m_view->localtionViewModel()->getLastState())
                                    : QList<DragDot>();
    if (dots.isEmpty() && !m_points.front())
        return;
    makeHandles();
    const double p = m_context->pointSize;
    const double e = p / 2 - p / 1.8;
    const double a = area.width();
    const double b = area.height();
    for (BoardPoint* point : m_points) {
        if (!dots.contains(point->dot())) {
            // A handle under the pointer keeps its drag until the release.
            if (!point->dragging())
                point->hide();
            continue;
        }
        QPointF at;
        switch (point->dot()) {
        case DragDot::LT: at = {e, e}; break;
        case DragDot::RT: at = {a - e - p, e}; break;
        case DragDot::LB: at = {e, b - e - p}; break;
        case DragDot::RB: at = {a - e - p, b - e - p}; break;
        case DragDot::Top: at = {(a - p) / 2, e}; break;
        case DragDot::Bottom: at = {(a - p) / 2, b - e - p}; break;
        case DragDot::Left: at = {e, (b - p) / 2}; break;
        case DragDot::Right: at = {a - e - p, (b - p) / 2}; break;
        }
        point->setGeometry(QRectF(at, QSizeF(p, p)).toRect());
        point->show();
    }
    // Stacked in the order of the table: a handle added later lies above.
    for (DragDot dot : dots)
        handle(dot)->raise();
}

void GesDragDotBoardWidget::paint(QPainter& painter, const QRectF& area, const QRectF& element) const
{
    const CombinedModel summary = m_view->ribbonCombinedProvider->state();
    const EditRibbonLocationModel frame = m_view->localtionViewModel()->getLastState();
    QColor colour = frame.isLock ? QColor::fromRgba(kBoardLockColor) : QColor::fromRgba(kBoardNormalColor);
    if (summary.doubleInput)
        colour = Qt::transparent;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, kOutlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const double half = kOutlineWidth / 2;
    if (isArcText(summary)) {
        const QRectF outline(area.topLeft(), QSizeF(area.width(), area.height() * 0.995));
        painter.drawRect(outline.adjusted(half, half, -half, -half));
    } else {
        // The border's inner edge lies on the element's edge.
        painter.drawRect(element.adjusted(-half, -half, half, half));
    }
    if (frame.isLock) {
        const double p = m_context->pointSize;
        const double side = p * m_context->zoom->state();
        paintLock(painter, QRectF(area.right() - p / 2.2 - side, area.bottom() - p / 2.2 - side, side, side));
    }
    painter.restore();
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

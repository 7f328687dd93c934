/*
 * Implements a slider that maps between values and horizontal positions in both directions. A
 * press picks the nearest handle and stores its index in m_active; moves then go through
 * moveHandle(), which snaps the position to a value and reports it as dragging. The release
 * reports completion and sets m_active back to -1, the state in which moves and releases are
 * ignored. Painting places the handles with the same handleCentre() that the press uses to find
 * them.
 */
#include "pages/edit/widget/public_widget/slider_drop_widget.h"

#include "common/color/app_colors.h"
#include "env/env.h"
#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

double handleSide()
{
    return uiRatio(22);
}

} // namespace

SliderDropWidget::SliderDropWidget(DragAction onDragCompleted, DragAction onDragging, QList<double> values, double max,
                                   double min, Args args, QWidget* parent)
    : QWidget(parent)
    , m_onDragCompleted(std::move(onDragCompleted))
    , m_onDragging(std::move(onDragging))
    , m_values(std::move(values))
    , m_max(max)
    , m_min(min)
    , m_args(std::move(args))
    , m_thumb(kIsQuorventa ? QStringLiteral("assets/icons/tool_slider_thumb@2x.png")
                           : QStringLiteral("assets/druma/icons/tool_slider_thumb@2x.png"))
{
    setFixedSize(int(std::round(m_args.width.value_or(uiRatio(300)))), int(std::round(uiRatio(50))));
    setToolTip(QString());
}

double SliderDropWidget::trackStart() const
{
    return handleSide() / 2;
}

double SliderDropWidget::trackEnd() const
{
    // Half a handle is kept free at each end so that a handle at the limit is not cut off: with a
    // 22-wide handle in a 300-wide widget, centres run from 11 to 289.
    return width() - handleSide() / 2;
}

double SliderDropWidget::handleCentre(double value) const
{
    const double span = m_max - m_min;
    // An empty range puts the handle at the start instead of dividing by zero, and a value outside
    // the range is drawn at the nearer end.
    const double t = span > 0 ? std::clamp((value - m_min) / span, 0.0, 1.0) : 0;
    return trackStart() + t * (trackEnd() - trackStart());
}

double SliderDropWidget::valueAt(double x) const
{
    const double length = trackEnd() - trackStart();
    const double t = length > 0 ? std::clamp((x - trackStart()) / length, 0.0, 1.0) : 0;
    // Steps count from m_min, not from zero: with a minimum of 1 and a step of 2 the values are 1,
    // 3, 5. A step of 0 or less turns snapping off.
    double value = m_min + t * (m_max - m_min);
    if (m_args.step > 0)
        value = m_min + std::round((value - m_min) / m_args.step) * m_args.step;
    // Rounding can pass the end of the range: from 0 to 10 with step 4, the far end gives
    // round(2.5) * 4 = 12, which is brought back to 10. The bounds are ordered first because
    // std::clamp requires it.
    return std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
}

void SliderDropWidget::report(const DragAction& action) const
{
    if (!action || m_values.isEmpty() || m_active < 0)
        return;
    action(m_active, m_values.first(), m_values.last());
}

void SliderDropWidget::moveHandle(double x)
{
    const double value = valueAt(x);
    // Movement within one step changes nothing, so it causes neither a repaint nor a callback.
    if (m_values[m_active] == value)
        return;
    m_values[m_active] = value;
    update();
    report(m_onDragging);
}

void SliderDropWidget::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton || m_values.isEmpty())
        return;
    // The nearest handle follows the pointer.
    const double x = event->position().x();
    m_active = 0;
    // The comparison is strict, so of two handles equally far from the pointer the one with the
    // lower index is taken.
    for (int i = 1; i < m_values.size(); ++i)
        if (std::abs(handleCentre(m_values[i]) - x) < std::abs(handleCentre(m_values[m_active]) - x))
            m_active = i;
    moveHandle(x);
}

void SliderDropWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_active >= 0)
        moveHandle(event->position().x());
}

void SliderDropWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_active < 0 || event->button() != Qt::LeftButton)
        return;
    // Must come before m_active is cleared, because report() does nothing without an active
    // handle. Completion is reported even if the value never changed.
    report(m_onDragCompleted);
    m_active = -1;
}

void SliderDropWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double thickness = uiRatio(6);
    const double radius = uiRatio(6) / 2;
    const double cy = height() / 2.0;
    const QRectF track(QPointF(trackStart(), cy - thickness / 2), QPointF(trackEnd(), cy + thickness / 2));
    const bool enabled = isEnabled();
    const QColor active = enabled ? m_args.activeColor.value_or(QColor::fromRgba(kThemeColor)) : QColor(0xBDBDBD);
    const QColor inactive = enabled ? m_args.inactiveColor : QColor(0xE0E0E0);
    QPainterPath whole;
    whole.addRoundedRect(track, radius, radius);
    painter.fillPath(whole, inactive);
    if (!m_values.isEmpty()) {
        // One handle: active from the start; two: between them.
        const double from = m_values.size() > 1 ? handleCentre(m_values.first()) : trackStart();
        const double to = handleCentre(m_values.last());
        QPainterPath part;
        // The two positions are ordered so that the rectangle never gets a negative width.
        part.addRoundedRect(QRectF(QPointF(std::min(from, to), track.top()), QPointF(std::max(from, to), track.bottom())),
                            radius, radius);
        painter.fillPath(part, active);
    }
    const double side = handleSide();
    const double thumbWidth = uiRatio(15);
    // Later handles are painted over earlier ones where they overlap.
    for (double value : m_values) {
        const QRectF box(QPointF(handleCentre(value) - side / 2, cy - side / 2), QSizeF(side, side));
        const QRectF thumb(QPointF(box.center().x() - thumbWidth / 2, box.center().y() - thumbWidth / 2),
                           QSizeF(thumbWidth, thumbWidth));
        kit::paintAsset(painter, thumb, m_thumb);
    }
}

SliderDropWidget* sliderDropWidget(SliderDropWidget::DragAction onDragCompleted, SliderDropWidget::DragAction onDragging,
                                   QList<double> values, double max, double min, SliderDropWidget::Args args,
                                   QWidget* parent)
{
    return new SliderDropWidget(std::move(onDragCompleted), std::move(onDragging), std::move(values), max, min,
                                std::move(args), parent);
}

/*
 * Draws a row of equal segments with a thumb under the chosen one and reports taps. A tap only
 * calls m_onSelect, and the thumb moves when the owner answers with setValue. That call notes the
 * start, the goal and the time of a slide, a repeating timer asks for repaints, and each repaint
 * works out the thumb's place from the clock in thumbLeft.
 */
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SegmentSwitch::SegmentSwitch(QList<Segment> segments, int value, std::function<void(int)> onSelect, QWidget* parent)
    : QWidget(parent)
    , m_segments(std::move(segments))
    , m_value(value)
    , m_onSelect(std::move(onSelect))
{
    setFixedHeight(int(std::round(uiRatio(38))));
    setCursor(Qt::PointingHandCursor);
    // An unlisted value rests the slide at 0, though paintEvent draws no thumb for it.
    m_slideFrom = m_slideTo = std::max(0, indexOf(m_value));
    onLanguageChanged(this, [this] { update(); });
}

int SegmentSwitch::indexOf(int value) const
{
    for (int i = 0; i < m_segments.size(); ++i)
        if (m_segments.at(i).value == value)
            return i;
    return -1;
}

QRect SegmentSwitch::segmentRect(int index) const
{
    const int n = std::max<int>(1, int(m_segments.size()));
    // Both edges are divided down from the full width, so neighbours meet without gaps: 100 px
    // over 3 segments gives 33, 33 and 34.
    const int left = width() * index / n;
    const int right = width() * (index + 1) / n;
    return QRect(left, 0, right - left, height());
}

double SegmentSwitch::thumbLeft() const
{
    // Halfway through a slide from 0 to 2 the easing gives 0.5, so index 1, and in a 300 px row of
    // three the left edge is 100.
    const double t = std::clamp(double(appClock().nowMs() - m_slideStart) / kSlideMs, 0.0, 1.0);
    const double eased = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
    const double index = m_slideFrom + (m_slideTo - m_slideFrom) * eased;
    const int n = std::max<int>(1, int(m_segments.size()));
    return width() * index / n;
}

void SegmentSwitch::setValue(int value)
{
    if (value == m_value)
        return;
    const int index = indexOf(value);
    m_value = value;
    // A value without a segment moves nothing; the repaint just drops the thumb.
    if (index < 0) {
        update();
        return;
    }
    const int n = std::max<int>(1, int(m_segments.size()));
    // Start from where the thumb is drawn now, as a fractional index, so a change during a slide
    // does not make it jump. This must run before m_slideTo and m_slideStart change, since
    // thumbLeft reads both.
    m_slideFrom = thumbLeft() * n / std::max(1, width());
    m_slideTo = index;
    m_slideStart = appClock().nowMs();
    m_frames.startRepeating(16, [this] {
        update();
        if (appClock().nowMs() - m_slideStart >= kSlideMs)
            m_frames.cancel();
    });
    update();
}

void SegmentSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double radius = uiRatio(8);
    QPainterPath ground;
    ground.addRoundedRect(QRectF(rect()), radius, radius);
    p.fillPath(ground, Qt::white);
    const int selected = indexOf(m_value);
    if (selected >= 0) {
        const double w = double(width()) / std::max<int>(1, int(m_segments.size()));
        QPainterPath thumb;
        thumb.addRoundedRect(QRectF(thumbLeft(), 0, w, height()), radius, radius);
        p.fillPath(thumb, QColor::fromRgba(kSegmentColor));
    }
    for (int i = 0; i < m_segments.size(); ++i) {
        const Segment& s = m_segments.at(i);
        const QRectF r = segmentRect(i);
        const QColor ink = i == selected ? QColor(Qt::white) : QColor(Qt::black);
        if (!s.text.isEmpty()) {
            p.setFont(appTextStyle({.fontSize = uiRatio(14)}).font());
            p.setPen(ink);
            p.drawText(r, Qt::AlignCenter, kitText(s.text));
            continue;
        }
        const double w = uiRatio(s.iconSize.width());
        const double h = uiRatio(s.iconSize.height());
        const QRectF box(r.center().x() - w / 2, r.center().y() - h / 2, w, h);
        kit::paintAsset(p, box, s.icon, ink);
    }
}

void SegmentSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    for (int i = 0; i < m_segments.size(); ++i) {
        if (segmentRect(i).contains(event->position().toPoint())) {
            if (m_onSelect)
                m_onSelect(m_segments.at(i).value);
            return;
        }
    }
}

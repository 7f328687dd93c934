/*
 * Draws an on/off switch and flips it on a mouse release inside the widget. Unlike a control that
 * waits for its owner, it changes m_value itself and then reports the new state. setValue changes
 * the state and repaints without calling the callback.
 */
#include "widget/views/switch_button.h"

#include "manager/screen/screen_manage.h"
#include "common/color/app_colors.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The natural size of the iOS-style switch.
constexpr double kNaturalW = 51;
constexpr double kNaturalH = 31;
} // namespace

SwitchButton::SwitchButton(std::function<void(bool)> onChanged, bool value, QWidget* parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_value(value)
{
    setFixedSize(qRound(uiRatio(60)), qRound(uiRatio(30)));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void SwitchButton::setValue(bool value)
{
    m_value = value;
    update();
}

// If uiRatio returns its argument unchanged, the track is 35.7 by 21.7 and sits at (12.15, 4.15)
// in the 60 by 30 widget.
QRectF SwitchButton::switchRect() const
{
    const double s = uiRatio(0.7);
    const QSizeF size(kNaturalW * s, kNaturalH * s);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void SwitchButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = switchRect();
    const double r = track.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(m_value ? QColor::fromRgba(kThemeColor) : QColor(0xFFE9E9EA));
    p.drawRoundedRect(track, r, r);
    const double knob = track.height() - 4;
    // The knob keeps 2 pixels from the track's end on either side.
    const double x = m_value ? track.right() - 2 - knob : track.left() + 2;
    // The shadow is painted first, 0.6 pixels lower, so the white knob leaves only its lower rim
    // visible.
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawEllipse(QRectF(x, track.top() + 2.6, knob, knob));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

void SwitchButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint()))
        return;
    // Flipped before the callback, so value() read inside it is already the new one, and a
    // setValue there to undo the change is kept.
    m_value = !m_value;
    update();
    if (m_onChanged)
        m_onChanged(m_value);
}

SwitchButton* switchButton(std::function<void(bool)> onChanged, bool value, QWidget* parent)
{
    return new SwitchButton(std::move(onChanged), value, parent);
}

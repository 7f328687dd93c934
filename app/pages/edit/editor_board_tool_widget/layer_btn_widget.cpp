/*
 * Paints a tinted icon over a hover highlight whose strength is computed from the clock rather
 * than stored. Entering or leaving starts a fade from the strength reached so far, a repeating
 * timer requests repaints until the fade time is over, and painting reads the current strength.
 * The enabled flag affects only the highlight here; a tap runs the action either way.
 */
#include "pages/edit/editor_board_tool_widget/layer_btn_widget.h"

#include "common/color/app_colors.h"
#include "l10n/tooltip_localize.h"
#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

LayerBtnWidget::LayerBtnWidget(const QString& icon, const QString& tooltipKey, QColor iconColor, std::function<void()> onTap,
                               bool enabled, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(iconColor)
    , m_onTap(std::move(onTap))
    , m_enabled(enabled)
{
    const int side = int(std::round(uiRatio(45)));
    setFixedSize(side, side);
    setAttribute(Qt::WA_Hover);
    new TooltipLocalize(this, tooltipKey, uiRatio(12) + side / 2.0);
}

void LayerBtnWidget::update(QColor iconColor, std::function<void()> onTap, bool enabled)
{
    m_color = iconColor;
    m_onTap = std::move(onTap);
    m_enabled = enabled;
    // The base class is named because the three-argument update() of this class hides the
    // inherited one.
    QWidget::update();
}

double LayerBtnWidget::hoverOpacity() const
{
    if (!m_enabled)
        return 0;
    const double progress = std::clamp(double(appClock().nowMs() - m_fadeStart) / kFadeMs, 0.0, 1.0);
    const double target = m_hovered ? 1 : 0;
    // A linear blend: leaving 50 ms into a first fade-in starts from 0.25, and 100 ms later gives
    // 0.25 + (0 - 0.25) * 0.5 = 0.125.
    return m_fadeFrom + (target - m_fadeFrom) * progress;
}

void LayerBtnWidget::startFade(bool in)
{
    // Must be read before m_hovered and m_fadeStart change, as the result depends on both;
    // otherwise a reversed fade would jump instead of turning back smoothly.
    m_fadeFrom = hoverOpacity();
    m_hovered = in;
    m_fadeStart = appClock().nowMs();
    m_frames.startRepeating(16, [this] {
        QWidget::update();
        if (appClock().nowMs() - m_fadeStart >= kFadeMs)
            m_frames.cancel();
    });
}

void LayerBtnWidget::enterEvent(QEnterEvent*)
{
    startFade(true);
}

void LayerBtnWidget::leaveEvent(QEvent*)
{
    startFade(false);
}

void LayerBtnWidget::tap()
{
    if (m_onTap)
        m_onTap();
}

void LayerBtnWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the button before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void LayerBtnWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (const double opacity = hoverOpacity(); opacity > 0) {
        QColor tint = QColor::fromRgba(kNattierThemeColor);
        tint.setAlphaF(tint.alphaF() * opacity);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), uiRatio(6), uiRatio(6));
        p.fillPath(box, tint);
    }
    const double side = uiRatio(35);
    const QRectF iconBox(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
    kit::paintAsset(p, iconBox, m_icon, m_color);
}

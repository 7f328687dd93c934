/*
 * Paints an icon button whose hover tint is worked out from the clock instead of being stored
 * frame by frame. Entering or leaving records a starting opacity, a direction and a start time,
 * from which hoverOpacity() derives the current value. The repeating timer only asks for repaints
 * while a fade runs.
 */
#include "pages/edit/widget/public_widget/image_btn_widget.h"

#include "common/color/app_colors.h"
#include "l10n/tooltip_localize.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ImageBtnWidget::ImageBtnWidget(double width, double height, const QString& icon, const QString& tooltipKey,
                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_tooltipKey(tooltipKey)
    , m_onTap(std::move(onTap))
{
    setFixedSize(int(std::round(width)), int(std::round(height)));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    new TooltipLocalize(this, tooltipKey);
}

double ImageBtnWidget::hoverOpacity() const
{
    const double progress = std::clamp(double(appClock().nowMs() - m_fadeStart) / kFadeMs, 0.0, 1.0);
    const double target = m_hovered ? 1 : 0;
    // A pointer leaving at opacity 0.5 starts a fade from there: 100 ms later progress is 0.5 and
    // the result 0.5 + (0 - 0.5) * 0.5 = 0.25.
    return m_fadeFrom + (target - m_fadeFrom) * progress;
}

void ImageBtnWidget::startFade(bool in)
{
    // Read before m_hovered and m_fadeStart change, since it depends on both; a fade reversed
    // midway would otherwise jump.
    m_fadeFrom = hoverOpacity();
    m_hovered = in;
    m_fadeStart = appClock().nowMs();
    m_frames.startRepeating(16, [this] {
        update();
        // The repaint is requested before the timer stops, so the finished fade is still painted.
        if (appClock().nowMs() - m_fadeStart >= kFadeMs)
            m_frames.cancel();
    });
    update();
}

void ImageBtnWidget::enterEvent(QEnterEvent*)
{
    startFade(true);
}

void ImageBtnWidget::leaveEvent(QEvent*)
{
    startFade(false);
}

void ImageBtnWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the button and released outside does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void ImageBtnWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double opacity = hoverOpacity();
    if (opacity > 0) {
        QColor tint = QColor::fromRgba(kNattierThemeColor);
        tint.setAlphaF(tint.alphaF() * opacity);
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()), kCornerRadius(), kCornerRadius());
        painter.fillPath(background, tint);
    }
    const double side = uiRatio(45);
    const QRectF iconBox(QPointF(width() / 2.0 - side / 2, height() / 2.0 - side / 2), QSizeF(side, side));
    kit::paintAsset(painter, iconBox, m_icon, kit::iconColor(opacity > 0.5 ? kit::IconState::hover : kit::IconState::normal));
}

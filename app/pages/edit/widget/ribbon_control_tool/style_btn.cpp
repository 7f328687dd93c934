/*
 * Paints a rounded square with an icon and passes on taps. The owner decides the selection: a tap
 * calls onTap, and the look changes only when setSelected brings a new flag.
 */
#include "pages/edit/widget/ribbon_control_tool/style_btn.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

StyleBtn::StyleBtn(Args args, QWidget* parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    const int side = int(std::round(uiRatio(40)));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
}

void StyleBtn::setSelected(bool selected)
{
    // An unchanged flag costs no repaint, so the owner may call this on every model change.
    if (m_args.isSelected == selected)
        return;
    m_args.isSelected = selected;
    update();
}

double StyleBtn::iconSide() const
{
    return uiRatio(m_args.iconSize.value_or(20));
}

void StyleBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), uiRatio(8), uiRatio(8));
    p.fillPath(box, m_args.isSelected ? QColor::fromRgba(kSegmentColor) : QColor(Qt::white));
    const double side = iconSide();
    const QRectF iconBox(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
    // This colour counts only with tint on; without it paintAsset gets no colour at all.
    const QColor ink = m_args.isSelected && m_args.tint ? QColor(Qt::white) : QColor(Qt::black);
    // Untinted icons keep the theme's icon colour.
    kit::paintAsset(p, iconBox, m_args.icon, m_args.tint ? std::optional<QColor>(ink) : std::nullopt);
}

void StyleBtn::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the button cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_args.onTap)
        m_args.onTap();
}

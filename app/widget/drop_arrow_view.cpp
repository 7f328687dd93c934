/*
 * Paints the kit's drop arrow in grey over a fixed square, facing the direction given when the
 * view was made.
 */
#include "widget/drop_arrow_view.h"

#include "manager/screen/screen_manage.h"

#include <QPainter>

DropArrowView::DropArrowView(kit::IconDirection direction, QWidget* parent)
    : QWidget(parent)
    , m_direction(direction)
{
    const int s = qRound(uiRatio(20));
    setFixedSize(s, s);
}

void DropArrowView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    kit::paintDropArrow(p, QRectF(rect()), m_direction, QColor(0xFF616161));
}

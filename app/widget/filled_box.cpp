/*
 * Paints its whole rectangle in one colour with smooth corners, as a background for the children
 * placed on it.
 */
#include "widget/filled_box.h"

#include <QPainter>

FilledBox::FilledBox(QColor fill, double radius, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_radius(radius)
{
}

void FilledBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawRoundedRect(rect(), m_radius, m_radius);
}

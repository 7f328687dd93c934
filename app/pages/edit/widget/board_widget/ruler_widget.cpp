#include "pages/edit/widget/board_widget/ruler_widget.h"

#include <QPainter>

RulerWidget::RulerWidget(bool turned, QWidget* parent)
    : QWidget(parent)
    , m_turned(turned)
    , m_painter(RluerModel{})
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RulerWidget::setModel(const RluerModel& model, double length)
{
    RulerCustomPainter next(model);
    const bool repaint = next.shouldRepaint(m_painter) || length != m_length;
    m_painter = std::move(next);
    m_length = length;
    if (repaint)
        update();
}

void RulerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_turned) {
        painter.translate(width(), 0);
        painter.rotate(90);
    }
    m_painter.paint(painter, QSizeF(m_length, m_painter.model().rulerHeight));
}

/*
 * Draws a ruler into a pixmap and copies that to the screen at each paint; setModel() marks the
 * pixmap stale, and paintEvent() redraws it only then or when the size or pixel ratio differs.
 */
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
    // Compared before the move below replaces the old painter and length.
    const bool repaint = next.shouldRepaint(m_painter) || length != m_length;
    m_painter = std::move(next);
    m_length = length;
    // Whatever changed shows at the next paint, as when the ruler was drawn at every paint.
    m_pictureStale = true;
    if (repaint)
        update();
}

void RulerWidget::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (m_picture.size() != size() * ratio || m_picture.devicePixelRatio() != ratio) {
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        m_pictureStale = true;
    }
    if (m_pictureStale) {
        m_pictureStale = false;
        m_picture.fill(Qt::transparent);
        QPainter painter(&m_picture);
        if (m_turned) {
            // Maps a ruler point (x, y) to (width - y, x): the scale runs downwards and the
            // ruler's top edge lies along the widget's right side.
            painter.translate(width(), 0);
            painter.rotate(90);
        }
        m_painter.paint(painter, QSizeF(m_length, m_painter.model().rulerHeight));
    }
    QPainter(this).drawPixmap(0, 0, m_picture);
}

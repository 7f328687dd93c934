/*
 * Strokes a horizontal line at half the area's height. path() chooses between one segment and a
 * row of dashes, and paint() moves the origin and sets the pen. The length is the constructor's
 * width; the size given to paint() supplies only the height.
 */
#include "pages/edit/widget/board_widget/dashed_line_painter.h"

#include "pages/edit/widget/board_widget/path_dashes.h"

#include <QPainter>

DashedLinePainter::DashedLinePainter(double width, double strokeWidth, QColor color, bool dashed, double dash, double gap)
    : m_width(width)
    , m_strokeWidth(strokeWidth)
    , m_color(std::move(color))
    , m_dashed(dashed)
    , m_dash(dash)
    , m_gap(gap)
{
}

QPainterPath DashedLinePainter::path() const
{
    QPainterPath path;
    if (!m_dashed || !PathDashes::canDash(m_width, m_dash, m_dash + m_gap)) {
        path.moveTo(0, 0);
        path.lineTo(m_width, 0);
        return path;
    }
    // canDash() has made sure the period is above 0, so x advances. With width 22, dash 6 and gap
    // 4 the dashes run 0 to 6, 10 to 16 and 20 to 26.
    for (double x = 0; x < m_width; x += m_dash + m_gap) {
        path.moveTo(x, 0);
        path.lineTo(x + m_dash, 0);
    }
    return path;
}

void DashedLinePainter::paint(QPainter& painter, const QSizeF& size) const
{
    painter.save();
    painter.translate(0, size.height() / 2);
    // Flat ends: a dash is drawn exactly as long as it is measured.
    painter.setPen(QPen(QBrush(Qt::black), m_strokeWidth, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path());
    painter.restore();
}

#pragma once
// Paints a line element along the horizontal centre of its area, solid or dashed, in opaque black.
#include <QColor>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

class DashedLinePainter {
public:
    DashedLinePainter(double width, double strokeWidth, QColor color, bool dashed, double dash, double gap);

    // The stroked path, with the origin on the area's centre line; the last dash is not shortened.
    QPainterPath path() const;
    void paint(QPainter& painter, const QSizeF& size) const;

private:
    double m_width;
    double m_strokeWidth;
    QColor m_color;  // kept for the element's record; the line is drawn black
    bool m_dashed;
    double m_dash;
    double m_gap;
};

#pragma once
// Paints a rectangle or rounded rectangle element in its area: filled with corners of radius 2·c,
// or outlined inside the area with corners of radius c/2, solid or dashed, in opaque black.
#include <QList>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

class RectPainter {
public:
    RectPainter(bool filled, double strokeWidth, double corner, double dash, bool dashed);

    // The corner radius drawn: 2·c filled, c/2 outlined, 0 for c of 0 or less.
    double cornerRadius() const;
    QPainterPath shape(const QSizeF& size) const;
    QList<QPainterPath> strokes(const QSizeF& size) const;
    void paint(QPainter& painter, const QSizeF& size) const;

private:
    bool m_filled;
    double m_strokeWidth;
    double m_corner;
    double m_dash;
    bool m_dashed;
};

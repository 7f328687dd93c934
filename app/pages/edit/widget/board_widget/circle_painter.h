#pragma once
// Paints a circle or oval element in its area: filled, outlined inside the area, or outlined with
// dashes and gaps both of the dash length, in opaque black.
#include <QList>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

class CirclePainter {
public:
    CirclePainter(bool filled, double strokeWidth, bool dashed, double dash);

    // The filled oval, or the outline's oval inset by half the stroke.
    QPainterPath shape(const QSizeF& size) const;
    // What is stroked for an outline: the whole oval, or its dashes; the filled oval when filled.
    QList<QPainterPath> strokes(const QSizeF& size) const;
    void paint(QPainter& painter, const QSizeF& size) const;

private:
    bool m_filled;
    double m_strokeWidth;
    bool m_dashed;
    double m_dash;
};

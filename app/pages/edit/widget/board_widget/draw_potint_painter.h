#pragma once
// Paints the dot grid over the label: a red point every 8 board pixels (one millimetre) from the
// model's offset, only those inside the area and the part being repainted, in one call.
#include "pages/edit/widget/board_widget/potint_model.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

class DrawPotintPainter {
public:
    static constexpr double kSpacing = 8;
    static constexpr double kPointSize = 0.4;
    static constexpr QRgb kColor = 0xFFF44336;

    explicit DrawPotintPainter(PotintModel model);

    // The dots of an area `size` that fall inside `visible` (area coordinates).
    QList<QPointF> dots(const QSizeF& size, const QRectF& visible) const;
    // Paints the dots of `size` that the painter's clip leaves visible.
    void paint(QPainter& painter, const QSizeF& size) const;

private:
    PotintModel m_model;
};

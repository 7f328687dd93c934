/*
 * Cuts a picture into two end caps and a middle strip, then draws them so that only the middle is
 * stretched out of proportion; pieces() does the geometry and paint() draws its result in order.
 */
#include "pages/edit/widget/board_widget/stretchable_image_painter.h"

#include <QPainter>

#include <cmath>

StretchableImagePainter::StretchableImagePainter(QImage image, double width, double height)
    : m_image(std::move(image))
    , m_width(width)
    , m_height(height)
{
}

QList<StretchableImagePainter::Piece> StretchableImagePainter::pieces() const
{
    const double W = m_image.width();
    const double H = m_image.height();
    if (!(H > 0) || !(W > 0) || !std::isfinite(m_width) || !std::isfinite(m_height))
        return {};
    // The caps take 7/16 and 6/16 of the picture: 160 pixels split into 70, 30 and 60.
    const double L = 7 * W / 16;
    const double R = 6 * W / 16;
    const double M = std::max(W - L - R, 0.0);
    const double s = m_height / H;
    const double l = L * s;
    const double r = R * s;
    const double w = m_width;
    const double h = m_height;
    QList<Piece> result;
    result.append({QRectF(0, 0, L, H), QRectF(0, 0, l, h)});
    // Overlapping each cap by 0.2 hides the seams; below the caps' width there is no middle.
    const QRectF middle(QPointF(l - 0.2, 0), QPointF(w - r + 0.2, h));
    // A 160 by 80 picture drawn 40 high has caps of 35 and 30, so the middle appears above a width
    // of 64.6.
    if (middle.width() > 0)
        result.append({QRectF(QPointF(L, 0), QPointF(L + M, H)), middle});
    // Anchored to the right edge and drawn last, so at small widths it covers part of the left
    // cap.
    result.append({QRectF(QPointF(L + M, 0), QPointF(L + M + R, H)), QRectF(QPointF(w - r, 0), QPointF(w, h))});
    return result;
}

void StretchableImagePainter::paint(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Piece& piece : pieces())
        painter.drawImage(piece.target, m_image, piece.source);
    painter.restore();
}

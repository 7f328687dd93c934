#pragma once
// Paints a frame element's picture stretched to a width by three vertical strips: the two end
// caps keep their proportions at the target height and the middle strip fills the rest.
#include <QImage>
#include <QList>
#include <QRectF>

class QPainter;

class StretchableImagePainter {
public:
    struct Piece {
        QRectF source;  // picture pixels
        QRectF target;  // canvas units
        bool operator==(const Piece&) const = default;
    };

    StretchableImagePainter(QImage image, double width, double height);

    // Left cap, middle, right cap; nothing for a picture of no height, no middle when the caps
    // already fill the width.
    QList<Piece> pieces() const;
    void paint(QPainter& painter) const;

private:
    QImage m_image;
    double m_width;
    double m_height;
};

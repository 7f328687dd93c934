#pragma once
// The state of one crop: the picture's size, the proportion the cut is held to, the cut as a
// rectangle relative to the picture as shown (turned), and the quarter turns; it cuts the
// bitmap. Every change keeps the cut inside the picture, at the proportion and within the side
// limits.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <optional>

class CropController {
public:
    // Each side of the cut, in pixels of the picture.
    static constexpr double kMinSide = 50;
    static constexpr double kMaxSide = 2000;
    static QRectF startRect() { return QRectF(QPointF(0.1, 0.1), QPointF(0.9, 0.9)); }

    enum class Corner { topLeft, topRight, bottomLeft, bottomRight };

    // The picture as stored, unturned; the cut is fitted to it.
    void setImageSize(const QSize& size);
    QSize imageSize() const { return m_imageSize; }
    // The picture as shown: width and height exchanged after an odd number of turns.
    QSize shownSize() const;

    // Width ÷ height of the cut in pixels; none: free.
    std::optional<double> aspectRatio() const { return m_ratio; }
    void setAspectRatio(std::optional<double> ratio);

    // Relative to the shown picture, 0 to 1 on each axis.
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF& relative);
    void resetRect() { setRect(startRect()); }

    // Clockwise quarter turns, 0 to 3; the cut turns with the picture.
    int quarterTurns() const { return m_turns; }
    void rotateRight();
    void rotateLeft();
    void resetRotation();

    // Gestures in shown-picture pixels: moving the cut, and dragging one corner while the
    // opposite one stays.
    void moveBy(const QPointF& delta);
    void dragCorner(Corner corner, const QPointF& to);

    // The cut in shown-picture pixels.
    QRect cropPixels() const;
    // The cut out of `source` (the unturned picture), turned as shown; null without a cut.
    QImage crop(const QImage& source) const;

private:
    QRectF toPixels(const QRectF& relative) const;
    QRectF toRelative(const QRectF& pixels) const;
    QRectF fitted(QRectF pixels) const;
    double minSide(double pictureSide) const { return std::min(kMinSide, pictureSide); }

    QSize m_imageSize;
    std::optional<double> m_ratio;
    QRectF m_rect = startRect();
    int m_turns = 0;
};

/*
 * Holds a crop rectangle in units of the picture as turned and keeps it valid while it is set,
 * moved, dragged or rotated. A new rectangle goes from relative to pixel units, through the size
 * and place limits, and back to relative, because side limits and proportion have meaning in
 * pixels. The conversions depend on the current quarter turns, so an order of steps matters
 * whenever the turns change. Cutting turns the stored bitmap first and then copies the rounded
 * pixel rectangle.
 */
#include "pages/edit/dialog/crop/crop_controller.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Zero, negative, infinite and NaN proportions count as none, which leaves the cut free and keeps
// them out of the divisions in fitted() and dragCorner().
bool usableRatio(const std::optional<double>& ratio)
{
    return ratio && std::isfinite(*ratio) && *ratio > 0;
}

// Keeps `r` inside the picture, moving it rather than cutting it where it fits.
QRectF inside(QRectF r, const QSizeF& picture)
{
    // Relies on a rectangle no larger than the picture: only then can the right and bottom
    // corrections not push it back over the left or top edge.
    if (r.left() < 0)
        r.moveLeft(0);
    if (r.top() < 0)
        r.moveTop(0);
    if (r.right() > picture.width())
        r.moveRight(picture.width());
    if (r.bottom() > picture.height())
        r.moveBottom(picture.height());
    return r;
}

} // namespace

void CropController::setImageSize(const QSize& size)
{
    m_imageSize = size;
    setRect(m_rect);
}

QSize CropController::shownSize() const
{
    return m_turns % 2 ? m_imageSize.transposed() : m_imageSize;
}

void CropController::setAspectRatio(std::optional<double> ratio)
{
    m_ratio = usableRatio(ratio) ? ratio : std::nullopt;
    setRect(m_rect);
}

void CropController::setRect(const QRectF& relative)
{
    // Without a picture size there are no pixels to fit to, so the rectangle is kept as given;
    // setImageSize() fits it later.
    m_rect = shownSize().isEmpty() ? relative : toRelative(fitted(toPixels(relative)));
}

QRectF CropController::toPixels(const QRectF& relative) const
{
    const QSize shown = shownSize();
    return {relative.x() * shown.width(), relative.y() * shown.height(), relative.width() * shown.width(),
            relative.height() * shown.height()};
}

QRectF CropController::toRelative(const QRectF& pixels) const
{
    const QSize shown = shownSize();
    if (shown.isEmpty())
        return pixels;
    return {pixels.x() / shown.width(), pixels.y() / shown.height(), pixels.width() / shown.width(),
            pixels.height() / shown.height()};
}

QRectF CropController::fitted(QRectF r) const
{
    const QSizeF picture = shownSize();
    const QPointF centre = r.center();
    // The tiny floor keeps the divisions by w and h defined for an empty or inverted rectangle.
    double w = std::max(r.width(), 1e-6);
    double h = std::max(r.height(), 1e-6);
    const double minW = minSide(picture.width());
    const double minH = minSide(picture.height());
    if (usableRatio(m_ratio)) {
        const double ratio = *m_ratio;
        if (w / h > ratio)
            w = h * ratio;
        else
            h = w / ratio;
        // The largest side first, then the smallest; the picture's bounds win over the smallest.
        double s = std::min({1.0, kMaxSide / w, kMaxSide / h});
        w *= s;
        h *= s;
        // With ratio 1 and a 1000 × 10 picture, a cut of 800 × 8 has become 8 × 8; it grows here
        // by 50 / 8 to 50 × 50, and the next step brings it down to 10 × 10.
        s = std::max({1.0, minW / w, minH / h});
        w *= s;
        h *= s;
        s = std::min({1.0, picture.width() / w, picture.height() / h});
        w *= s;
        h *= s;
    } else {
        w = std::min(std::max(w, minW), std::min(kMaxSide, picture.width()));
        h = std::min(std::max(h, minH), std::min(kMaxSide, picture.height()));
    }
    QRectF out(0, 0, w, h);
    out.moveCenter(centre);
    return inside(out, picture);
}

void CropController::rotateRight()
{
    // Measured before m_turns changes, since toPixels() uses the axes of the current turn.
    const QRectF before = toPixels(m_rect);
    const QRectF r = m_rect;
    m_turns = (m_turns + 1) % 4;
    // A clockwise turn sends the point (x, y) to (1 - y, x): a cut at (0.1, 0.2) sized 0.3 × 0.4
    // lands at (0.4, 0.1) sized 0.4 × 0.3.
    QRectF turned(1 - r.bottom(), r.x(), r.height(), r.width());
    if (usableRatio(m_ratio) && !shownSize().isEmpty()) {
        // Held to a proportion, the cut keeps its own size and turns only its place.
        QRectF same(QPointF(), before.size());
        same.moveCenter(toPixels(turned).center());
        turned = toRelative(same);
    }
    setRect(turned);
}

void CropController::rotateLeft()
{
    const QRectF before = toPixels(m_rect);
    const QRectF r = m_rect;
    m_turns = (m_turns + 3) % 4;
    QRectF turned(r.y(), 1 - r.right(), r.height(), r.width());
    if (usableRatio(m_ratio) && !shownSize().isEmpty()) {
        QRectF same(QPointF(), before.size());
        same.moveCenter(toPixels(turned).center());
        turned = toRelative(same);
    }
    setRect(turned);
}

void CropController::resetRotation()
{
    if (m_turns % 2)
        m_rect = QRectF(m_rect.y(), m_rect.x(), m_rect.height(), m_rect.width());
    m_turns = 0;
    setRect(m_rect);
}

void CropController::moveBy(const QPointF& delta)
{
    if (shownSize().isEmpty())
        return;
    m_rect = toRelative(inside(toPixels(m_rect).translated(delta), shownSize()));
}

void CropController::dragCorner(Corner corner, const QPointF& to)
{
    const QSizeF picture = shownSize();
    if (picture.isEmpty())
        return;
    const QRectF r = toPixels(m_rect);
    const bool left = corner == Corner::topLeft || corner == Corner::bottomLeft;
    const bool top = corner == Corner::topLeft || corner == Corner::topRight;
    const QPointF anchor(left ? r.right() : r.left(), top ? r.bottom() : r.top());
    const QPointF p(std::clamp(to.x(), 0.0, picture.width()), std::clamp(to.y(), 0.0, picture.height()));
    double w = std::max(left ? anchor.x() - p.x() : p.x() - anchor.x(), 1e-6);
    double h = std::max(top ? anchor.y() - p.y() : p.y() - anchor.y(), 1e-6);
    // Room between the fixed corner and the picture's edges.
    const double roomW = left ? anchor.x() : picture.width() - anchor.x();
    const double roomH = top ? anchor.y() : picture.height() - anchor.y();
    const double minW = minSide(picture.width());
    const double minH = minSide(picture.height());
    if (usableRatio(m_ratio)) {
        const double ratio = *m_ratio;
        // The larger demand of the two axes wins: with ratio 2, a drag to 100 × 80 gives 160 × 80.
        w = std::max(w, h * ratio);
        h = w / ratio;
        double s = std::min({1.0, kMaxSide / w, kMaxSide / h});
        w *= s;
        h *= s;
        s = std::max({1.0, minW / w, minH / h});
        w *= s;
        h *= s;
        // The room comes last, so near an edge the cut ends smaller than the minimum rather than
        // leaving the picture or moving the fixed corner.
        s = std::min({1.0, roomW / w, roomH / h});
        w *= s;
        h *= s;
    } else {
        w = std::min(std::max(w, minW), std::min(kMaxSide, roomW));
        h = std::min(std::max(h, minH), std::min(kMaxSide, roomH));
    }
    const QRectF out(left ? anchor.x() - w : anchor.x(), top ? anchor.y() - h : anchor.y(), w, h);
    m_rect = toRelative(out);
}

QRect CropController::cropPixels() const
{
    const QSize shown = shownSize();
    if (shown.isEmpty())
        return {};
    // Edges are rounded, not sizes. On a width of 1001, 0.1 to 0.9 gives 100 and 901; QRect's
    // second corner is inclusive, hence the -1: columns 100 to 900, 801 wide.
    const int left = int(std::lround(m_rect.left() * shown.width()));
    const int top = int(std::lround(m_rect.top() * shown.height()));
    const int right = int(std::lround(m_rect.right() * shown.width()));
    const int bottom = int(std::lround(m_rect.bottom() * shown.height()));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(QRect(QPoint(), shown));
}

QImage CropController::crop(const QImage& source) const
{
    // The rectangle was fitted to m_imageSize, so it has no meaning for a bitmap of another size.
    if (source.isNull() || source.size() != m_imageSize)
        return {};
    const QRect cut = cropPixels();
    if (cut.isEmpty())
        return {};
    const QImage shown = m_turns ? source.transformed(QTransform().rotate(90.0 * m_turns)) : source;
    return shown.copy(cut);
}

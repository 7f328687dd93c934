/*
 * Works out where the parts of an element's frame lie and paints them with the caller's painter.
 * One function picks the handles, another places their squares, and the handle picture comes from
 * Qt's global pixmap cache, so this code belongs on the GUI thread. The dot's geometry is shared
 * between the picture and the pointer mask of the live handles, which keeps what is seen and what
 * can be grabbed together. Positions are in the pixels of the rectangles passed in.
 */
#include "pages/edit/editor_board/element_frame_paint.h"

#include "common/color/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

using GesDragDotRules::DragDot;

namespace {

constexpr double kOutlineWidth = 3;
constexpr double kHighlightLine = 3;
constexpr double kHighlightFactor = 1.01;

// The badge is laid out on a grid of ten units a side, so the lock scales with it. The pen has a
// floor of 1: a badge of 30 gives a pen of 2.4, one of 10 would give 0.8 and gets 1.
void paintLock(QPainter& painter, const QRectF& badge)
{
    painter.fillRect(badge, QColor::fromRgba(kBoardLockColor));
    const double u = badge.width() / 10;
    QPen pen(Qt::white, std::max(1.0, u * 0.8));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF body(badge.left() + 2.5 * u, badge.top() + 4.5 * u, 5 * u, 3.8 * u);
    painter.drawRoundedRect(body, u * 0.6, u * 0.6);
    QPainterPath shackle;
    shackle.moveTo(body.left() + u, body.top());
    shackle.lineTo(body.left() + u, body.top() - u);
    // The arc's box has its middle one unit above the body, where the left leg ends. Starting at
    // 180 and sweeping -180 goes clockwise over the top and ends above the right leg.
    shackle.arcTo(QRectF(body.left() + u, body.top() - 2.6 * u, 3 * u, 3.2 * u), 180, -180);
    shackle.lineTo(body.right() - u, body.top());
    painter.drawPath(shackle);
}

} // namespace

namespace ElementFramePaint {

// A missing text direction counts as 0, hence as no arc.
bool isArcText(const CombinedModel& summary)
{
    const RibbonType t = summary.ribbonType;
    return (t == RibbonType::text || t == RibbonType::time || t == RibbonType::serial) && summary.text_textDir.value_or(0) == 2;
}

QList<DragDot> shownHandles(const CombinedModel& summary, const EditRibbonLocationModel& frame)
{
    return isArcText(summary) ? QList<DragDot>() : GesDragDotRules::handlesFor(summary, frame);
}

QRectF handleSquare(DragDot dot, const QRectF& area, double p)
{
    // This is -p/18, so the squares stick out of the area a little: with p = 30, e is about -1.67.
    // With the frame's margin of p/2, a corner dot's centre then lies about 1.67 outside the
    // element's corner.
    const double e = p / 2 - p / 1.8;
    const double a = area.width();
    const double b = area.height();
    QPointF at;
    switch (dot) {
    case DragDot::LT: at = {e, e}; break;
    case DragDot::RT: at = {a - e - p, e}; break;
    case DragDot::LB: at = {e, b - e - p}; break;
    case DragDot::RB: at = {a - e - p, b - e - p}; break;
    case DragDot::Top: at = {(a - p) / 2, e}; break;
    case DragDot::Bottom: at = {(a - p) / 2, b - e - p}; break;
    case DragDot::Left: at = {e, (b - p) / 2}; break;
    case DragDot::Right: at = {a - e - p, (b - p) / 2}; break;
    }
    return QRectF(area.topLeft() + at, QSizeF(p, p));
}

QRectF handleDot(const QRectF& square)
{
    const double diameter = square.width() / 2.5;
    QRectF dot(QPointF(), QSizeF(diameter, diameter));
    dot.moveCenter(square.center());
    return dot;
}

QPixmap handlePicture(int side, qreal devicePixelRatio)
{
    // Both values belong in the key: the same side needs a different number of device pixels at
    // another ratio.
    const QString key = QStringLiteral("board-handle-%1-%2").arg(side).arg(devicePixelRatio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap(QSize(side, side) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined content, and the stamp relies on zero alpha around the dot.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF dot = handleDot(QRectF(0, 0, side, side));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor::fromRgba(kBoardNormalColor), 1));
    painter.drawEllipse(dot);
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

// Only the whole picture is cached; the pixel scan runs at each call, so take one stamp and reuse
// it for many handles.
HandleStamp handleStamp(int side, qreal devicePixelRatio)
{
    const QPixmap whole = handlePicture(side, devicePixelRatio);
    // A ratio of 1.5 truncates to 1 and differs, so the whole picture is returned: logical pixels
    // would not start on whole device pixels.
    const int ratio = int(devicePixelRatio);
    if (ratio != devicePixelRatio || ratio < 1)
        return {whole, QPoint()};
    const QImage image = whole.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRect painted;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0)
                painted |= QRect(x, y, 1, 1);
    }
    if (painted.isEmpty())
        return {whole, QPoint()};
    // Out to whole logical pixels, so that the part lands where its pixels lay in the square.
    const QRect logical(QPoint(painted.left() / ratio, painted.top() / ratio),
                        QPoint(painted.right() / ratio, painted.bottom() / ratio));
    // At ratio 2, painted columns 17 to 42 become logical 8 to 21, and the copy takes 28 device
    // columns from 16. The offset returned is logical, 8 here.
    QPixmap part = whole.copy(QRect(logical.topLeft() * ratio, logical.size() * ratio));
    part.setDevicePixelRatio(devicePixelRatio);
    return {part, logical.topLeft()};
}

void paintOutline(QPainter& painter, const CombinedModel& summary, const EditRibbonLocationModel& frame, const QRectF& area,
                  const QRectF& element, double pointSize, double zoom)
{
    const QColor colour = frame.isLock ? QColor::fromRgba(kBoardLockColor) : QColor::fromRgba(kBoardNormalColor);
    // While the element is edited in place the outline gives way to the editor.
    if (!summary.doubleInput) {
        // A band between two rectangles, filled: much cheaper than stroking a wide pen.
        const double w = kOutlineWidth;
        // The border's inner edge lies on the element's edge; an arc text's lies inside its frame.
        const QRectF inner = isArcText(summary)
                                 ? QRectF(area.topLeft(), QSizeF(area.width(), area.height() * 0.995)).adjusted(w, w, -w, -w)
                                 : element;
        // The path's default odd-even fill leaves the inner rectangle empty. The band keeps its
        // width of 3 at any zoom.
        QPainterPath band;
        band.addRect(inner.adjusted(-w, -w, w, w));
        band.addRect(inner);
        painter.fillPath(band, colour);
    }
    if (frame.isLock) {
        // Only the badge sets the painter's pen and brush: a large selection saves no state for
        // each of its outlines, which fillPath leaves as it was.
        const double side = pointSize * zoom;
        painter.save();
        paintLock(painter, QRectF(area.right() - pointSize / 2.2 - side, area.bottom() - pointSize / 2.2 - side, side, side));
        painter.restore();
    }
}

// Leaves its pen and brush set on the painter. The frame's size is in board units, hence the zoom:
// 200 by 100 at zoom 1.5 gives a box of 303 by 151.5.
void paintHighlight(QPainter& painter, const EditRibbonLocationModel& frame, const QRectF& element, double zoom)
{
    QRectF box(QPointF(), QSizeF(frame.width * kHighlightFactor * zoom, frame.height * kHighlightFactor * zoom));
    box.moveCenter(element.center());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::green, kHighlightLine));
    // A pen is centred on its path, so the rectangle is drawn half a line inwards to keep the
    // stroke within the box.
    const double half = kHighlightLine / 2;
    painter.drawRect(box.adjusted(half, half, -half, -half));
}

} // namespace ElementFramePaint

#include "widget/kit_icons.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace kit {

namespace {

QPolygonF chevronPoints(const QRectF& b, IconDirection d)
{
    const QPointF c = b.center();
    const qreal w = b.width() * 0.3, h = b.height() * 0.18;
    switch (d) {
    case IconDirection::Up:
        return {c + QPointF(-w, h), c + QPointF(0, -h), c + QPointF(w, h)};
    case IconDirection::Down:
        return {c + QPointF(-w, -h), c + QPointF(0, h), c + QPointF(w, -h)};
    case IconDirection::Left:
        return {c + QPointF(h, -w), c + QPointF(-h, 0), c + QPointF(h, w)};
    case IconDirection::Right:
        return {c + QPointF(-h, -w), c + QPointF(h, 0), c + QPointF(-h, w)};
    }
    return {};
}

QPen roundPen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

void paintChevron(QPainter& p, const QRectF& box, IconDirection direction, const QColor& color, qreal strokeWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(color, strokeWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(chevronPoints(box, direction));
    p.restore();
}

void paintDropArrow(QPainter& p, const QRectF& box, IconDirection direction, const QColor& color)
{
    // The toolkit's drop-down arrow: a triangle half as wide as its box.
    const QPointF c = box.center();
    const qreal s = std::min(box.width(), box.height());
    const qreal w = s * 0.25, h = s * 0.125;
    QPolygonF tri;
    switch (direction) {
    case IconDirection::Down:
        tri = {c + QPointF(-w, -h), c + QPointF(w, -h), c + QPointF(0, h)};
        break;
    case IconDirection::Up:
        tri = {c + QPointF(-w, h), c + QPointF(w, h), c + QPointF(0, -h)};
        break;
    case IconDirection::Left:
        tri = {c + QPointF(h, -w), c + QPointF(h, w), c + QPointF(-h, 0)};
        break;
    case IconDirection::Right:
        tri = {c + QPointF(-h, -w), c + QPointF(-h, w), c + QPointF(h, 0)};
        break;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(tri);
    p.restore();
}

void paintCheckMark(QPainter& p, const QRectF& box, const QColor& color, qreal strokeWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(color, strokeWidth));
    const QRectF b = box.adjusted(box.width() * 0.12, box.height() * 0.2, -box.width() * 0.12, -box.height() * 0.2);
    p.drawPolyline(QPolygonF({QPointF(b.left(), b.center().y()), QPointF(b.left() + b.width() * 0.38, b.bottom()),
                              QPointF(b.right(), b.top())}));
    p.restore();
}

void paintCross(QPainter& p, const QRectF& box, const QColor& color, qreal strokeWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(color, strokeWidth));
    const QRectF b = box.adjusted(box.width() * 0.28, box.height() * 0.28, -box.width() * 0.28, -box.height() * 0.28);
    p.drawLine(b.topLeft(), b.bottomRight());
    p.drawLine(b.topRight(), b.bottomLeft());
    p.restore();
}

void paintSearchGlass(QPainter& p, const QRectF& box, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(box.width(), box.height());
    p.setPen(roundPen(color, std::max<qreal>(1.5, s * 0.09)));
    const QRectF ring(box.left() + s * 0.18, box.top() + s * 0.18, s * 0.48, s * 0.48);
    p.drawEllipse(ring);
    p.drawLine(ring.center() + QPointF(s * 0.17, s * 0.17), QPointF(box.left() + s * 0.82, box.top() + s * 0.82));
    p.restore();
}

void paintCleanButton(QPainter& p, const QRectF& box, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(box.width(), box.height());
    const QRectF circle(box.center() - QPointF(s / 2, s / 2), QSizeF(s, s));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(circle);
    p.restore();
    paintCross(p, circle, Qt::white, std::max<qreal>(1.2, s * 0.1));
}

void paintDownload(QPainter& p, const QRectF& box, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(box.width(), box.height());
    const QPointF c = box.center();
    p.setPen(roundPen(color, std::max<qreal>(1.5, s * 0.08)));
    p.drawLine(c + QPointF(0, -s * 0.32), c + QPointF(0, s * 0.12));
    p.drawPolyline(QPolygonF({c + QPointF(-s * 0.18, -s * 0.04), c + QPointF(0, s * 0.14), c + QPointF(s * 0.18, -s * 0.04)}));
    p.drawPolyline(QPolygonF({c + QPointF(-s * 0.34, s * 0.12), c + QPointF(-s * 0.34, s * 0.32), c + QPointF(s * 0.34, s * 0.32),
                              c + QPointF(s * 0.34, s * 0.12)}));
    p.restore();
}

void paintNotice(QPainter& p, const QRectF& box, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(box.width(), box.height()) * 0.8;
    const QRectF circle(box.center() - QPointF(s / 2, s / 2), QSizeF(s, s));
    p.setPen(QPen(color, std::max<qreal>(1.2, s * 0.08)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    p.setPen(roundPen(color, std::max<qreal>(1.5, s * 0.11)));
    const QPointF c = circle.center();
    p.drawPoint(c + QPointF(0, -s * 0.22));
    p.drawLine(c + QPointF(0, -s * 0.04), c + QPointF(0, s * 0.24));
    p.restore();
}

void paintEmptyBox(QPainter& p, const QRectF& box, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(box.width(), box.height());
    const QPointF c = box.center();
    p.setPen(roundPen(color, std::max<qreal>(1.5, s * 0.03)));
    p.setBrush(QColor(color.red(), color.green(), color.blue(), 40));
    p.drawPolygon(QPolygonF({c + QPointF(-s * 0.36, -s * 0.05), c + QPointF(s * 0.36, -s * 0.05), c + QPointF(s * 0.30, s * 0.32),
                             c + QPointF(-s * 0.30, s * 0.32)}));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({c + QPointF(-s * 0.36, -s * 0.05), c + QPointF(-s * 0.44, -s * 0.2), c + QPointF(-s * 0.1, -s * 0.2),
                              c + QPointF(0, -s * 0.05), c + QPointF(s * 0.1, -s * 0.2), c + QPointF(s * 0.44, -s * 0.2),
                              c + QPointF(s * 0.36, -s * 0.05)}));
    p.restore();
}

void paintAvatar(QPainter& p, const QRectF& box, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(box, QColor(0xFFEEEEEE));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const qreal s = std::min(box.width(), box.height());
    const QPointF c = box.center();
    p.drawEllipse(c + QPointF(0, -s * 0.12), s * 0.18, s * 0.18);
    p.drawEllipse(QRectF(c.x() - s * 0.34, c.y() + s * 0.14, s * 0.68, s * 0.6));
    p.restore();
}

void paintMissingImage(QPainter& p, const QRectF& box, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(box.width(), box.height()) * 0.6;
    const QRectF r(box.center() - QPointF(s / 2, s * 0.4), QSizeF(s, s * 0.8));
    p.setPen(roundPen(color, std::max<qreal>(1.2, s * 0.05)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, s * 0.08, s * 0.08);
    p.drawPolyline(QPolygonF({r.bottomLeft() + QPointF(s * 0.1, -s * 0.1), r.center() + QPointF(-s * 0.1, s * 0.05),
                              r.center() + QPointF(s * 0.08, s * 0.2), r.bottomRight() + QPointF(-s * 0.1, -s * 0.25)}));
    p.drawEllipse(r.topRight() + QPointF(-s * 0.25, s * 0.22), s * 0.07, s * 0.07);
    p.restore();
}

QString thinScrollBarStyle()
{
    return QStringLiteral("QScrollBar:vertical { width: 6px; background: transparent; margin: 2px 0; }"
                          "QScrollBar::handle:vertical { background: #C8C8C8; border-radius: 3px; min-height: 24px; }"
                          "QScrollBar::handle:vertical:hover { background: #A8A8A8; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
}

QPixmap assetPixmap(const QString& relativePath)
{
    QPixmap pix;
    // Assets live under the program's folder; anything else is no asset.
    if (relativePath.isEmpty() || QDir::isAbsolutePath(relativePath) || relativePath.contains(QLatin1String("..")))
        return pix;
    if (QPixmapCache::find(relativePath, &pix))
        return pix;
    const QDir appDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {appDir.filePath(QStringLiteral("data/") + relativePath), appDir.filePath(relativePath)}) {
        if (QFileInfo::exists(candidate) && pix.load(candidate)) {
            QPixmapCache::insert(relativePath, pix);
            return pix;
        }
    }
    return {};
}

} // namespace kit

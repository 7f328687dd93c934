#include "pages/edit/widget/public_widget/image_tiled.h"

#include "widget/kit_icons.h"

#include <QPainter>

ImageTiled::ImageTiled(double width, double height)
    : m_size(width, height)
{
}

void ImageTiled::paint(QPainter& painter) const
{
    if (!(m_size.width() > 0) || !(m_size.height() > 0))
        return;
    // One tile at its own size, drawn for the device's pixels; an image, so that any thread may draw it.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const QImage tile = kit::assetImage(QString::fromLatin1(kAsset), {}, std::nullopt, dpr);
    if (!tile.isNull())
        painter.fillRect(QRectF(QPointF(0, 0), m_size), QBrush(tile));
}

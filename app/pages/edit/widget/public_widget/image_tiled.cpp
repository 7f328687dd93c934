#include "pages/edit/widget/public_widget/image_tiled.h"

#include "widget/kit_icons.h"

#include <QPainter>

namespace {

// The marker picture, or a light diagonal hatch when the asset is missing.
const QPixmap& tile()
{
    static const QPixmap picture = [] {
        QPixmap asset = kit::assetPixmap(QString::fromLatin1(ImageTiled::kAsset));
        if (!asset.isNull())
            return asset;
        QPixmap hatch(12, 12);
        hatch.fill(Qt::transparent);
        QPainter p(&hatch);
        p.setPen(QPen(QColor(0x40, 0x9E, 0x5A, 0x60), 1));
        p.drawLine(0, 12, 12, 0);
        return hatch;
    }();
    return picture;
}

} // namespace

ImageTiled::ImageTiled(double width, double height)
    : m_size(width, height)
{
}

void ImageTiled::paint(QPainter& painter) const
{
    if (!(m_size.width() > 0) || !(m_size.height() > 0))
        return;
    painter.drawTiledPixmap(QRectF(QPointF(0, 0), m_size), tile());
}

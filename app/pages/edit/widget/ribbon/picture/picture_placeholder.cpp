/*
 * Picks the placeholder asset and centres it in the box it is given.
 */
#include "pages/edit/widget/ribbon/picture/picture_placeholder.h"

#include "env/env.h"
#include "widget/kit_icons.h"

#include <QPainter>

namespace PicturePlaceholder {

void paint(QPainter& painter, const QRectF& box, bool brandAsset)
{
    const QString name = QString::fromLatin1(brandAsset && !kIsQuorventa ? kSecondBrandAsset : kAsset);
    // At its own size, smaller only where the box is.
    QSizeF size = kit::assetSize(name);
    // Scaled only when a side is too long, aspect kept: an 80 x 60 asset in a 40 x 40 box becomes
    // 40 x 30.
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box.size(), Qt::KeepAspectRatio);
    kit::paintAsset(painter, QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), name);
}

} // namespace PicturePlaceholder

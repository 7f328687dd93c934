#include "pages/edit/widget/ribbon/picture/picture_placeholder.h"

#include "common/color/app_colors.h"
#include "env/env.h"
#include "widget/kit_icons.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace PicturePlaceholder {

namespace {

QImage asset(const char* relative)
{
    const QDir appDir(QCoreApplication::applicationDirPath());
    const QString path = QString::fromLatin1(relative);
    for (const QString& candidate : {appDir.filePath(QStringLiteral("data/") + path), appDir.filePath(path)}) {
        QImage image(candidate);
        if (!image.isNull()) {
            image.setDevicePixelRatio(2);  // an @2x picture
            return image;
        }
    }
    return {};
}

// The stand-in's side when the asset is missing.
constexpr double kStandInSide = 60;

} // namespace

void paint(QPainter& painter, const QRectF& box, bool brandAsset)
{
    static const QImage first = asset(kAsset);
    static const QImage second = asset(kSecondBrandAsset);
    const QImage& picture = brandAsset && !kIsQuorventa ? second : first;
    if (picture.isNull()) {
        const double side = std::min({box.width(), box.height(), kStandInSide});
        kit::paintMissingImage(painter, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                               QColor::fromRgba(kGrayTextColor));
        return;
    }
    const QSizeF size = picture.deviceIndependentSize();
    painter.drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), picture);
}

} // namespace PicturePlaceholder

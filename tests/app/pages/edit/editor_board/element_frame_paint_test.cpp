// The handles of a large selection are drawn from the painted part of their picture alone: it must
// give the very pixels the whole picture gives, at every handle size and screen ratio.
#include "pages/edit/editor_board/element_frame_paint.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A background with every channel varying, so that any difference in blending shows.
QImage background(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

TEST(ElementFramePaintTest, AHandleDrawnFromItsPaintedPartGivesTheWholePicturesPixels)
{
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const int side : {9, 15, 30, 45}) {
            SCOPED_TRACE(QStringLiteral("ratio %1, side %2").arg(ratio).arg(side).toStdString());
            const ElementFramePaint::HandleStamp stamp = ElementFramePaint::handleStamp(side, ratio);
            const QPixmap whole = ElementFramePaint::handlePicture(side, ratio);
            if (ratio == 1.0)
                EXPECT_LT(stamp.picture.width() * stamp.picture.height(), whole.width() * whole.height() / 2);
            QImage expected = background(QSize(3 * side, 3 * side), ratio);
            QImage drawn = expected;
            const QPoint at(side - 1, side + 2);
            {
                QPainter painter(&expected);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.drawPixmap(at, whole);
            }
            {
                QPainter painter(&drawn);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.drawPixmap(at + stamp.offset, stamp.picture);
            }
            EXPECT_EQ(drawn, expected);
        }
    }
}

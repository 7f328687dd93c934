#include "pages/edit/widget/public_widget/null_image_widget.h"

#include "common/color/app_colors.h"
#include "widget/kit_icons.h"

#include <QPainter>

namespace {

const QPixmap& placeholder()
{
    static const QPixmap picture = kit::assetPixmap(QString::fromLatin1(NullImageWidget::kAsset));
    return picture;
}

// The stand-in's size when the asset is missing.
constexpr int kStandInSide = 60;

} // namespace

NullImageWidget::NullImageWidget(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(sizeHint());
}

QSize NullImageWidget::sizeHint() const
{
    const QPixmap& picture = placeholder();
    return picture.isNull() ? QSize(kStandInSide, kStandInSide) : picture.deviceIndependentSize().toSize();
}

void NullImageWidget::paintPlaceholder(QPainter& painter, const QRectF& box)
{
    const QPixmap& picture = placeholder();
    if (picture.isNull()) {
        const double side = std::min({box.width(), box.height(), double(kStandInSide)});
        kit::paintMissingImage(painter, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                               QColor::fromRgba(kGrayTextColor));
        return;
    }
    const QSizeF size = picture.deviceIndependentSize();
    painter.drawPixmap(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), picture,
                       QRectF(picture.rect()));
}

void NullImageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPlaceholder(painter, QRectF(rect()));
}

NullImageWidget* nullImageWidget(QWidget* parent)
{
    return new NullImageWidget(parent);
}

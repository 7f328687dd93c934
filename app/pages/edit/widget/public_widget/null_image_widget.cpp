/*
 * Draws one placeholder picture centred in a box, with the widget's own painting going through the
 * same static function that other views can call.
 */
#include "pages/edit/widget/public_widget/null_image_widget.h"

#include "common/color/app_colors.h"
#include "widget/kit_icons.h"

#include <QPainter>

namespace {

QString placeholder()
{
    return QString::fromLatin1(NullImageWidget::kAsset);
}

} // namespace

NullImageWidget::NullImageWidget(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(sizeHint());
}

QSize NullImageWidget::sizeHint() const
{
    return kit::assetSize(placeholder()).toSize();
}

void NullImageWidget::paintPlaceholder(QPainter& painter, const QRectF& box)
{
    // At its own size, smaller only where the box is.
    QSizeF size = kit::assetSize(placeholder());
    // One side being too large is enough to shrink the picture, and its proportions stay: 100 × 50
    // in a 50 × 50 box becomes 50 × 25.
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box.size(), Qt::KeepAspectRatio);
    kit::paintAsset(painter, QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), placeholder());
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

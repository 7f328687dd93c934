/*
 * Wraps one content widget in padding and paints the grey ground and the edge shadow behind it.
 * The width is always fixed, the height only when one is given.
 */
#include "pages/home/widget/home_public_center_widget.h"

#include "manager/screen/screen_manage.h"

#include <QPainter>
#include <QVBoxLayout>

HomePublicCenterWidget::HomePublicCenterWidget(QWidget* child, double width, std::optional<double> height, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(uiRatio(30)), int(uiRatio(15)), int(uiRatio(30)), int(uiRatio(15)));
    layout->setSpacing(0);
    // The layout makes the panel the parent of the child, which is then deleted along with it.
    layout->addWidget(child);
    setPanelSize(width, height);
}

void HomePublicCenterWidget::setPanelSize(double width, std::optional<double> height)
{
    setFixedWidth(int(width));
    if (height)
        setFixedHeight(int(*height));
}

void HomePublicCenterWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFFF8F8F8));
    // The shadow, offset 2 to the left and 1 down with a blur of 1, shows only along the left edge.
    p.fillRect(QRectF(0, 1, 1, height() - 1), QColor(0, 0, 0, 50));
    // The shadow fades over two columns, alpha 50 and then 20, both starting one pixel below the
    // top.
    p.fillRect(QRectF(1, 1, 1, height() - 1), QColor(0, 0, 0, 20));
}

HomePublicCenterWidget* homePublicCenterWidget(QWidget* child, double width, std::optional<double> height, QWidget* parent)
{
    return new HomePublicCenterWidget(child, width, height, parent);
}

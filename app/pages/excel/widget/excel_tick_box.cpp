/*
 * Draws a square tick picture scaled to the screen and calls the owner's callback when the left
 * button is released inside it. Nothing here changes m_ticked after construction, so a tap alone
 * leaves the picture as it was.
 */
#include "pages/excel/widget/excel_tick_box.h"

#include "env/env.h"
#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

ExcelTickBox::ExcelTickBox(bool ticked, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_ticked(ticked)
    , m_onTap(std::move(onTap))
{
    const int side = int(std::round(uiRatio(24)));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
}

QString ExcelTickBox::tickedPicture()
{
    return kIsQuorventa ? QStringLiteral("assets/icons/select_check@2x.png") : QStringLiteral("assets/druma/icons/select_check@2x.png");
}

QString ExcelTickBox::untickedPicture()
{
    return QStringLiteral("assets/icons/unselect@2x.png");
}

QString ExcelTickBox::picture() const
{
    return m_ticked ? tickedPicture() : untickedPicture();
}

void ExcelTickBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    kit::paintAsset(p, QRectF(rect()), picture());
}

void ExcelTickBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The release still comes here after the pointer is dragged off, so the bounds test lets a
    // user cancel a press.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

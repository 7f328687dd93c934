/*
 * Paints one asset in white inside a fixed square that lets mouse events through to the widget
 * beneath it.
 */
#include "pages/home/widget/home_menu_icon.h"

#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"

#include <QPainter>

HomeMenuIcon::HomeMenuIcon(QString asset, QWidget* parent)
    : QWidget(parent)
    , m_asset(std::move(asset))
{
    const int side = qRound(uiRatio(35));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HomeMenuIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The menu's icons are white on its coloured band.
    const double inset = width() * 0.12;
    // On a side of 35 the inset is 4.2 at each edge, which leaves 26.6 for the drawing.
    kit::paintAsset(p, QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_asset, QColor(Qt::white));
}

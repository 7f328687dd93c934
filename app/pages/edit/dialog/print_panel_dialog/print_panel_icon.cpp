/*
 * Paints one tinted asset picture, chosen by the icon's kind, over a widget of fixed size. The
 * kind is set once at construction, and a print direction is turned into a kind by rotationArrow
 * before the icon is made.
 */
#include "pages/edit/dialog/print_panel_dialog/print_panel_icon.h"

#include "widget/kit_icons.h"

#include <QPainter>

namespace {

const QColor kIconColor(0xFF333333);

} // namespace

PrintPanelIcon::PrintPanelIcon(Kind kind, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setFixedSize(size);
    // Clicks pass through to the widget that holds the icon.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

PrintPanelIcon::Kind PrintPanelIcon::rotationArrow(qint64 rotation)
{
    // Only the exact values match: 450 or -90 is not reduced to a quarter turn and gives the left
    // arrow.
    switch (rotation) {
    case 90: return Kind::arrowUp;
    case 180: return Kind::arrowRight;
    case 270: return Kind::arrowDown;
    default: return Kind::arrowLeft;
    }
}

QString PrintPanelIcon::asset(Kind kind)
{
    switch (kind) {
    case Kind::refresh: return QStringLiteral("assets/icons/refresh@2x.png");
    case Kind::first: return QStringLiteral("assets/icons/page_first@2x.png");
    case Kind::previous: return QStringLiteral("assets/icons/back_arrow@2x.png");
    case Kind::next: return QStringLiteral("assets/icons/forward_arrow@2x.png");
    case Kind::last: return QStringLiteral("assets/icons/page_last@2x.png");
    case Kind::arrowUp: return QStringLiteral("assets/icons/circular_arrow_up@2x.png");
    case Kind::arrowRight: return QStringLiteral("assets/icons/circular_arrow_right@2x.png");
    case Kind::arrowDown: return QStringLiteral("assets/icons/circular_arrow_down@2x.png");
    // Leaves the switch for the return below, which also serves a value outside the enum.
    case Kind::arrowLeft: break;
    }
    return QStringLiteral("assets/icons/circular_arrow_left@2x.png");
}

void PrintPanelIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    kit::paintAsset(p, QRectF(rect()), asset(m_kind), kIconColor);
}

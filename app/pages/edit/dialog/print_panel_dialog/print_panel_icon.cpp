#include "pages/edit/dialog/print_panel_dialog/print_panel_icon.h"

#include "widget/kit_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kIconColor(0xFF333333);

} // namespace

PrintPanelIcon::PrintPanelIcon(Kind kind, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

PrintPanelIcon::Kind PrintPanelIcon::rotationArrow(qint64 rotation)
{
    switch (rotation) {
    case 90: return Kind::arrowUp;
    case 180: return Kind::arrowRight;
    case 270: return Kind::arrowDown;
    default: return Kind::arrowLeft;
    }
}

void PrintPanelIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    const QRectF half = box.adjusted(side * 0.15, side * 0.15, -side * 0.15, -side * 0.15);
    QPen pen(kIconColor, std::max(1.2, side / 12));
    pen.setCapStyle(Qt::RoundCap);
    switch (m_kind) {
    case Kind::refresh: {
        p.setPen(pen);
        p.drawArc(half, 60 * 16, 300 * 16);
        const QPointF tip(half.center().x() + half.width() / 2 * 0.5, half.top() + half.height() * 0.07);
        QPainterPath head;
        head.moveTo(tip + QPointF(side * 0.18, -side * 0.02));
        head.lineTo(tip);
        head.lineTo(tip + QPointF(side * 0.08, side * 0.16));
        p.drawPath(head);
        break;
    }
    case Kind::first:
    case Kind::last: {
        const bool first = m_kind == Kind::first;
        const QRectF chevron = half.adjusted(first ? side * 0.15 : 0, 0, first ? 0 : -side * 0.15, 0);
        kit::paintChevron(p, chevron, first ? kit::IconDirection::Left : kit::IconDirection::Right, kIconColor);
        p.setPen(pen);
        const double x = first ? half.left() + side * 0.1 : half.right() - side * 0.1;
        p.drawLine(QPointF(x, half.top() + side * 0.1), QPointF(x, half.bottom() - side * 0.1));
        break;
    }
    case Kind::previous: kit::paintChevron(p, half, kit::IconDirection::Left, kIconColor); break;
    case Kind::next: kit::paintChevron(p, half, kit::IconDirection::Right, kIconColor); break;
    case Kind::arrowUp:
    case Kind::arrowRight:
    case Kind::arrowDown:
    case Kind::arrowLeft: {
        const int turns = m_kind == Kind::arrowUp ? 0 : m_kind == Kind::arrowRight ? 1 : m_kind == Kind::arrowDown ? 2 : 3;
        p.translate(box.center());
        p.rotate(90.0 * turns);
        const double r = side * 0.38;
        p.setPen(pen);
        p.drawLine(QPointF(0, r), QPointF(0, -r));
        p.drawLine(QPointF(0, -r), QPointF(-r * 0.6, -r * 0.4));
        p.drawLine(QPointF(0, -r), QPointF(r * 0.6, -r * 0.4));
        break;
    }
    }
}

#include "pages/home/widget/home_menu_icon.h"

#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"

#include <QPainter>
#include <QPainterPath>

HomeMenuIcon::HomeMenuIcon(QString asset, HomeMenuType type, QWidget* parent)
    : QWidget(parent)
    , m_asset(std::move(asset))
    , m_type(type)
{
    const int side = qRound(uiRatio(35));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HomeMenuIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPixmap pix = kit::assetPixmap(m_asset);
    if (!pix.isNull()) {
        p.drawPixmap(rect(), pix);
        return;
    }
    const QRectF box = QRectF(rect()).adjusted(width() * 0.15, height() * 0.15, -width() * 0.15, -height() * 0.15);
    p.setPen(QPen(Qt::white, qMax(1.5, uiRatio(2)), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    const double w = box.width();
    switch (m_type) {
    case HomeMenuType::newTemplate:
        p.drawRoundedRect(box, w * 0.12, w * 0.12);
        p.drawLine(QPointF(c.x(), box.top() + w * 0.25), QPointF(c.x(), box.bottom() - w * 0.25));
        p.drawLine(QPointF(box.left() + w * 0.25, c.y()), QPointF(box.right() - w * 0.25, c.y()));
        break;
    case HomeMenuType::lastOpen:
        p.drawEllipse(box);
        p.drawLine(c, QPointF(c.x(), box.top() + w * 0.2));
        p.drawLine(c, QPointF(box.right() - w * 0.25, c.y()));
        break;
    case HomeMenuType::myTemplate: {
        const double g = w * 0.1;
        const double s = (w - g) / 2;
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(box.left() + (i % 2) * (s + g), box.top() + (i / 2) * (s + g), s, s), 2, 2);
        break;
    }
    case HomeMenuType::shareTemplate: {
        const double r = w * 0.12;
        const QPointF a(box.right() - r, box.top() + r), b(box.left() + r, c.y()), d(box.right() - r, box.bottom() - r);
        p.drawLine(a, b);
        p.drawLine(b, d);
        for (const QPointF& pt : {a, b, d})
            p.drawEllipse(pt, r, r);
        break;
    }
    case HomeMenuType::printHistory:
        p.drawRect(QRectF(box.left() + w * 0.2, box.top(), w * 0.6, w * 0.3));
        p.drawRoundedRect(QRectF(box.left(), box.top() + w * 0.3, w, w * 0.45), 3, 3);
        p.drawRect(QRectF(box.left() + w * 0.2, box.top() + w * 0.6, w * 0.6, w * 0.4));
        break;
    }
}

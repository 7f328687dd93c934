/*
 * Paints a confirm button and passes its clicks to one callback. The title is kept as a key and
 * looked up at each paint, so a new key or another language needs no more than a repaint.
 */
#include "pages/auth/widget/auth_button.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "widget/kit_text.h"

#include <QPainter>

AuthButton::AuthButton(const QString& titleKey, double width, double height, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
    , m_key(titleKey)
{
    // Both sizes are taken as final pixels, so the caller scales them; the corner radius and the
    // font are scaled when painting.
    setFixedSize(qRound(width), qRound(height));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        if (isEnabled() && onTap)
            onTap();
    });
    onLanguageChanged(this, [this] { update(); });
}

void AuthButton::setTitleKey(const QString& key)
{
    m_key = key;
    update();
}

void AuthButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(isEnabled() ? kThemeColor : kNattierBlueColor267ECA));
    const double radius = uiRatio(6);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    QFont font = appTextStyle({.fontSize = uiRatio(17)}).font();
    const QString text = kitText(m_key);
    // Shrunk to fit the button.
    const QFontMetricsF metrics(font);
    // Leaves a margin of 8 design pixels in total. A title 115 wide with room for 92 has its font
    // multiplied by 0.8; the test for positive room keeps a very narrow button from asking for a
    // zero or negative font size.
    const double room = width() - uiRatio(8);
    if (metrics.horizontalAdvance(text) > room && room > 0)
        font.setPointSizeF(font.pointSizeF() * room / metrics.horizontalAdvance(text));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, text);
}

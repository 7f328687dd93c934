/*
 * Paints a square card by hand and leaves the press handling to QAbstractButton, whose clicked
 * signal reports the tap. paintEvent() works from top to bottom, placing picture, title and
 * explanation each from the bottom of the one before. The texts are held as message keys and
 * looked up at each paint, so a language change needs no more than an update().
 */
#include "pages/setting/backup/backup_card.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"

#include <QPainter>
#include <QPainterPath>

BackupCard::BackupCard(Kind kind, QString titleKey, QString textKey, QColor titleColor, QWidget* parent)
    : QAbstractButton(parent)
    , m_kind(kind)
    , m_titleKey(std::move(titleKey))
    , m_textKey(std::move(textKey))
    , m_titleColor(titleColor)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    onLanguageChanged(this, [this] { update(); });
}

QSize BackupCard::sizeHint() const
{
    const int side = qRound(uiRatio(420));
    return {side, side};
}

void BackupCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), uiRatio(15), uiRatio(15));

    // The picture: an archive box, with an arrow into it for backup and out of it for restore.
    const double w = uiRatio(m_kind == Kind::backup ? 250 : 230) * 0.5;
    // Nothing is drawn in this box; its bottom edge sets the layout. At ratio 1 the backup box is
    // 125 wide and 93.75 high, so it ends at 163.75, and the picture area runs from 30 down to
    // there.
    const QRectF box(width() / 2.0 - w / 2, uiRatio(70), w, w * 0.75);
    const QString picture = m_kind == Kind::backup
                                ? (kIsQuorventa ? QStringLiteral("assets/images/backup@2x.png") : QStringLiteral("assets/druma/images/backup@2x.png"))
                                : (kIsQuorventa ? QStringLiteral("assets/images/recover@2x.png") : QStringLiteral("assets/druma/images/recover@2x.png"));
    const double pictureH = box.bottom() - uiRatio(30);
    kit::paintAsset(painter, QRectF(0, uiRatio(30), width(), pictureH), picture);

    const QRectF title(0, box.bottom() + uiRatio(30), width(), uiRatio(40));
    // Also replaces the NoPen set for the background, without which the text would not show.
    painter.setPen(m_titleColor);
    painter.setFont(appTextStyle({.fontSize = uiRatio(24), .fontWeight = 600}).font());
    painter.drawText(title, Qt::AlignCenter, kitText(m_titleKey));

    // At ratio 1 a backup title ends at 233.75, so this runs from 243.75 to 410, ten above the
    // card's edge.
    const QRectF text(uiRatio(30), title.bottom() + uiRatio(10), width() - uiRatio(60), height() - title.bottom() - uiRatio(20));
    painter.setPen(QColor(0xFF999999));
    painter.setFont(appTextStyle({.fontSize = uiRatio(16)}).font());
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, kitText(m_textKey));
}

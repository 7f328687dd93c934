#include "widget/views/top_menu_tool_btn.h"

#include "common/log/llog.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "common/color/app_colors.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr QRgb kDisabledGrey = 0xFF9E9E9E;

QFont topToolCaptionFont()
{
    return appTextStyle({.fontSize = uiRatio(13), .height = 1.1}).font();
}

// The caption in one line, or in two split at the space where both halves fit; a part that
// still does not fit is elided.
QStringList topToolCaptionLines(const QString& title, const QFontMetrics& fm, int width)
{
    if (fm.horizontalAdvance(title) <= width)
        return {title};
    qsizetype firstSpace = -1;
    for (qsizetype at = title.indexOf(QLatin1Char(' ')); at >= 0; at = title.indexOf(QLatin1Char(' '), at + 1)) {
        if (firstSpace < 0)
            firstSpace = at;
        const QString top = title.left(at).trimmed();
        const QString bottom = title.mid(at + 1).trimmed();
        if (fm.horizontalAdvance(top) <= width && fm.horizontalAdvance(bottom) <= width)
            return {top, bottom};
    }
    if (firstSpace < 0)
        return {fm.elidedText(title, Qt::ElideRight, width)};
    return {fm.elidedText(title.left(firstSpace).trimmed(), Qt::ElideRight, width),
            fm.elidedText(title.mid(firstSpace + 1).trimmed(), Qt::ElideRight, width)};
}
} // namespace

TopMenuToolBtn::TopMenuToolBtn(QString iconAsset, std::function<void()> onTap, QString titleKey, TopMenuToolBtnArgs args,
                               QWidget* parent)
    : QWidget(parent)
    , m_icon(std::move(iconAsset))
    , m_onTap(std::move(onTap))
    , m_title(std::move(titleKey))
    , m_args(std::move(args))
{
    setFixedSize(qRound(m_args.width.value_or(uiRatio(70))), qRound(uiRatio(80)));
    setCursor(m_args.enable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(m_args.enable ? Qt::TabFocus : Qt::NoFocus);
    onLanguageChanged(this, [this] { update(); });
}

QString TopMenuToolBtn::tooltipText() const
{
    QString tip = kitText(m_title);
    if (!m_args.moreTips.isEmpty())
        tip += QLatin1Char('\n') + m_args.moreTips;
    return tip;
}

QRect TopMenuToolBtn::iconBox() const
{
    const int w = qRound(m_args.imageW.value_or(uiRatio(40)));
    const int h = qRound(m_args.imageH.value_or(uiRatio(40)));
    const QFontMetrics fm(topToolCaptionFont());
    const int captionH = fm.height() * int(topToolCaptionLines(kitText(m_title), fm, width()).size());
    const int total = h + qRound(m_args.textTopSpace) + captionH;
    return QRect((width() - w) / 2, (height() - total) / 2, w, h);
}

void TopMenuToolBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QRect icon = iconBox();
    if (m_args.enable && (m_hover || hasFocus())) {
        const double r = uiRatio(6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kNattierThemeColor));
        p.drawRoundedRect(QRectF(icon), r, r);
    }
    const std::optional<QColor> tint = m_args.enable ? m_args.imageColor : std::optional<QColor>(QColor(kDisabledGrey));
    // The line icons sit inside the hover square with a margin, as the drawn pictures did.
    const double inset = icon.width() * 0.2;
    kit::paintAsset(p, QRectF(icon).adjusted(inset, inset, -inset, -inset), m_icon, tint);
    const AppTextStyle caption = appTextStyle({.color = m_args.enable ? 0xFF000000 : kDisabledGrey, .fontSize = uiRatio(13), .height = 1.1});
    p.setFont(caption.font());
    p.setPen(QColor::fromRgba(caption.color));
    const int lineH = p.fontMetrics().height();
    int top = icon.bottom() + 1 + qRound(m_args.textTopSpace);
    for (const QString& line : topToolCaptionLines(kitText(m_title), p.fontMetrics(), width())) {
        p.drawText(QRect(0, top, width(), lineH), Qt::AlignCenter, line);
        top += lineH;
    }
}

void TopMenuToolBtn::tap()
{
    if (!m_args.enable)
        return;
    llog().t(QStringLiteral("点击了 ") + m_title);
    if (m_onTap)
        m_onTap();
}

void TopMenuToolBtn::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        tap();
}

void TopMenuToolBtn::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        tap();
    else
        QWidget::keyPressEvent(event);
}

void TopMenuToolBtn::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void TopMenuToolBtn::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

bool TopMenuToolBtn::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        if (m_args.needTips)
            QToolTip::showText(mapToGlobal(rect().center() + QPoint(0, qRound(uiRatio(35)))), tooltipText(), this);
        return true;
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        update();
    return QWidget::event(e);
}

TopMenuToolBtn* topMenuToolBtn(const QString& iconAsset, std::function<void()> onTap, const QString& titleKey,
                               TopMenuToolBtnArgs args, QWidget* parent)
{
    return new TopMenuToolBtn(iconAsset, std::move(onTap), titleKey, std::move(args), parent);
}

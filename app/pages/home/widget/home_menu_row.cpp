#include "pages/home/widget/home_menu_row.h"

#include "l10n/app_lang.h"
#include "l10n/text_localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/widget/home_menu_icon.h"
#include "widget/kit_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {
// White at 30 %: the ground of the marked or hovered entry.
constexpr QRgb kLitGround = 0x4DFFFFFF;
} // namespace

HomeMenuRow::HomeMenuRow(MenuModel model, std::function<void(HomeMenuType)> onTap, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    rebuildContent();
    onLanguageChanged(this, [this] { rebuildContent(); });
}

void HomeMenuRow::rebuildContent()
{
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    delete layout();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, qRound(uiRatio(20)), 0);
    row->setSpacing(0);
    const TextLocalizeArgs titleArgs{.style = appTextStyle({.color = 0xFFFFFFFF, .fontSize = uiRatio(19), .fontWeight = 300})};
    auto* icon = new HomeMenuIcon(m_model.icon, type(), this);
    int contentWidth = 0;
    if (appLangProvider().read()->isZRH()) {
        auto* title = new TextLocalize(homeMenuTitleKey(type()), TextLocalizeArgs{.maxLines = 1, .style = titleArgs.style}, this);
        row->addStretch();
        row->addWidget(icon);
        row->addSpacing(qRound(uiRatio(20)));
        row->addWidget(title);
        row->addStretch();
        contentWidth = icon->width() + qRound(uiRatio(20)) + title->sizeHint().width();
    } else {
        TextLocalizeArgs args = titleArgs;
        args.maxLines = 2;
        args.overflow = Qt::ElideRight;
        auto* title = new TextLocalize(homeMenuTitleKey(type()), args, this);
        title->setWordWrap(true);
        title->setFixedWidth(qRound(uiRatio(160)));
        row->addSpacing(qRound(uiRatio(15)));
        row->addWidget(icon);
        row->addSpacing(qRound(uiRatio(15)));
        row->addWidget(title);
        row->addStretch();
        contentWidth = qRound(uiRatio(15)) * 2 + icon->width() + title->width();
    }
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The entry is at least 150 wide, wider when its content needs it.
    setFixedSize(qMax(qRound(uiRatio(150)), contentWidth + qRound(uiRatio(20))), qRound(uiRatio(55)));
}

void HomeMenuRow::setMarked(bool marked)
{
    if (m_marked == marked)
        return;
    m_marked = marked;
    update();
}

void HomeMenuRow::paintEvent(QPaintEvent*)
{
    if (!lit())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kLitGround));
    p.drawRoundedRect(QRectF(rect()), uiRatio(3), uiRatio(3));
}

void HomeMenuRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap(type());
}

void HomeMenuRow::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void HomeMenuRow::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

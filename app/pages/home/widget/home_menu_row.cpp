/*
 * Places an icon and a title by hand inside a row whose width and arrangement depend on the
 * language, and builds both again whenever the language changes. The children let the mouse
 * through, so hover and clicks reach the row itself, which paints its ground while lit and reports
 * its type when tapped. type() dereferences the model's type, so the model must carry one.
 */
#include "pages/home/widget/home_menu_row.h"

#include "l10n/app_lang.h"
#include "l10n/text_localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/widget/home_menu_icon.h"
#include "widget/kit_text.h"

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
    // Clears every direct child, not just the icon and title, so a child added elsewhere would
    // vanish at the next language change.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const AppTextStyle style = appTextStyle({.color = 0xFFFFFFFF, .fontSize = uiRatio(19), .fontWeight = 300});
    auto* icon = new HomeMenuIcon(m_model.icon, this);
    const int rightInset = qRound(uiRatio(20));
    const int height = qRound(uiRatio(55));
    TextLocalize* title = nullptr;
    int x = 0;
    int rowWidth = 0;
    const LangType lang = appLangProvider().read()->state();
    if (lang == LangType::zh || lang == LangType::zht) {
        title = new TextLocalize(homeMenuTitleKey(type()), TextLocalizeArgs{.maxLines = 1, .style = style}, this);
        title->adjustSize();
        const int gap = qRound(uiRatio(20));
        const int group = icon->width() + gap + title->width();
        rowWidth = qMax(qRound(uiRatio(150)), group + rightInset);
        // The right inset stays out of the centring. Unscaled, a title 38 wide makes a group of 35
        // + 20 + 38 = 93, the row keeps its minimum of 150, and the icon starts at (150 - 20 - 93)
        // / 2 = 18.
        x = (rowWidth - rightInset - group) / 2;
        icon->move(x, (height - icon->height()) / 2);
        x += icon->width() + gap;
    } else {
        // At most two lines; every catalog's title fits them at this size.
        title = new TextLocalize(homeMenuTitleKey(type()), TextLocalizeArgs{.maxLines = 2, .style = style}, this);
        title->setWordWrap(true);
        title->setFixedWidth(qRound(uiRatio(160)));
        title->setFixedHeight(qMin(title->heightForWidth(title->width()), title->maximumHeight()));
        const int gap = qRound(uiRatio(15));
        icon->move(gap, (height - icon->height()) / 2);
        x = gap * 2 + icon->width();
        // Unscaled, the title starts at 15 * 2 + 35 = 65 and the row becomes 65 + 160 + 20 = 245
        // wide.
        rowWidth = qMax(qRound(uiRatio(150)), x + title->width() + rightInset);
    }
    title->move(x, (height - title->height()) / 2);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Qt does not show children added to a parent that is already visible, as happens on a
        // language change.
        child->show();
    }
    // The entry is at least 150 wide, wider when its content needs it.
    setFixedSize(rowWidth, height);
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
    // A release outside the row does nothing, so a press can be abandoned by moving away.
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

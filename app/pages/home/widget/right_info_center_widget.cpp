/*
 * Stacks the user box above the banner carousel and feeds the carousel from the shared banner
 * state. The subscription starts with the first show rather than in the constructor, and from then
 * on each change of the state replaces the carousel's banners. A click on a banner goes to
 * openBanner(), which hands its link to the URL tool.
 */
#include "pages/home/widget/right_info_center_widget.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "common/web/url_tool.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/provider/banner_view_model.h"
#include "pages/home/widget/banner_carousel.h"
#include "pages/home/widget/home_user_widget.h"

#include <QPainter>
#include <QVBoxLayout>

RightInfoCenterWidget::RightInfoCenterWidget(HomeUserActions actions, QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(qRound(kHomeRightTabWidth()));
    auto* column = new QVBoxLayout(this);
    const int side = qRound(uiRatio(15));
    const int edge = qRound(uiRatio(20));
    column->setContentsMargins(side, edge, side, edge);
    column->setSpacing(0);
    m_user = new HomeUserWidget(std::move(actions), this);
    column->addWidget(m_user);
    column->addSpacing(edge);
    m_carousel = new BannerCarousel(&RightInfoCenterWidget::openBanner, this);
    column->addWidget(m_carousel);
    column->addStretch();
}

void RightInfoCenterWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The banners are asked for when the column is first shown.
    if (m_banners.active())
        return;
    m_banners = getBannerProvider().watch([this](const BannerState& state) { m_carousel->setBanners(state.banners); });
    // Banners the state holds already are put in directly, without waiting for its next change.
    m_carousel->setBanners(getBannerProvider().read()->state().banners);
}

void RightInfoCenterWidget::openBanner(const Banner& banner)
{
    // A banner with no link and one with an empty link are treated alike: the click does nothing.
    const QString link = banner.link.value_or(QString());
    if (link.isEmpty())
        return;
    // Only web addresses open; anything else the service sends is refused.
    if (const std::optional<QString> refused = UrlTool::openURL(link))
        llog().w(*refused);
}

void RightInfoCenterWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(kColorGreyF8F8F8));
}

RightInfoCenterWidget* rightInfoCenterWidget(HomeUserActions actions, QWidget* parent)
{
    return new RightInfoCenterWidget(std::move(actions), parent);
}

#pragma once
// The right column of the home page: the user box at the top and, 20 below it, the banners of
// the chosen printer model, on the light grey ground.
#include "pages/home/widget/home_user_actions.h"
#include "shared/state/subscription.h"

#include <QWidget>

class BannerCarousel;
class HomeUserWidget;
struct Banner;

class RightInfoCenterWidget : public QWidget {
    Q_OBJECT
public:
    explicit RightInfoCenterWidget(HomeUserActions actions, QWidget* parent = nullptr);

    HomeUserWidget* userBox() const { return m_user; }
    BannerCarousel* carousel() const { return m_carousel; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* event) override;

private:
    static void openBanner(const Banner& banner);

    HomeUserWidget* m_user = nullptr;
    BannerCarousel* m_carousel = nullptr;
    state::Subscription m_banners;
};

// The column, `kHomeRightTabWidth` wide.
RightInfoCenterWidget* rightInfoCenterWidget(HomeUserActions actions, QWidget* parent = nullptr);

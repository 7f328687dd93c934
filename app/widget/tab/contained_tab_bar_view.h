#pragma once
// A tab bar over its pages in one box; a bar wider than its box gets two arrow buttons
// that shift it sideways.
#include "shared/state/subscription.h"
#include "widget/app_text_style.h"

#include <QColor>
#include <QMargins>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QStackedWidget;
class AppButton;

enum class TabBarPosition { Top };
enum class TabBarAlignment { Start, End };

struct TabBarProperties {
    std::optional<double> areaWidth;
    std::optional<double> barWidth;  // none: the bar fills its box
    double barHeight = 40;
    std::function<QWidget*()> background;  // drawn behind the bar, centred
    TabBarPosition position = TabBarPosition::Top;
    TabBarAlignment alignment = TabBarAlignment::Start;
    QColor indicatorColor = Qt::black;
    QMargins indicatorPadding;
    AppTextStyle labelStyle;
};

class ContainedTabBar;

class ContainedTabBarView : public QWidget {
    Q_OBJECT
public:
    ContainedTabBarView(QStringList tabs, std::vector<QWidget*> views, TabBarProperties properties,
                        std::function<void(int)> onChange, QWidget* parent = nullptr);
    ~ContainedTabBarView() override;

    int currentIndex() const { return m_index; }
    // New settings from an owner whose size or language changed; the tabs and pages stay.
    void setProperties(TabBarProperties properties);
    // The title tab `index` shows, in the interface language.
    QString tabTitle(int index) const;
    // Shows a tab as a tap on it would.
    void selectTab(int index);
    bool overflows() const;
    // How far an arrow moves the bar: one tab.
    double tabWidth() const;
    // The tab bar's left edge within its box.
    double barLeft() const;
    QRect barBoxGeometry() const;
    AppButton* previousButton() const { return m_previous; }
    AppButton* nextButton() const { return m_next; }
    QWidget* tabBar() const;

protected:
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void layoutParts();

    TabBarProperties m_props;
    std::function<void(int)> m_onChange;
    int m_tabCount;
    int m_index = 0;
    QWidget* m_barBox = nullptr;
    QWidget* m_background = nullptr;
    ContainedTabBar* m_bar = nullptr;
    AppButton* m_previous = nullptr;
    AppButton* m_next = nullptr;
    QStackedWidget* m_pages = nullptr;
    double m_shift = 0;
    double m_swipe = 0;
    state::Subscription m_shiftWatch;
};

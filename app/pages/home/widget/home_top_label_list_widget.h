#pragma once
// The strip across the top of the main window: the brand's logo (back to the home page),
// one tab per open label and the add button (the new-label dialog).
#include "shared/state/subscription.h"

#include <QWidget>

#include <functional>
#include <vector>

class LabelTabsSource;
class LabelTabWidget;

class HomeTopLabelListWidget : public QWidget {
    Q_OBJECT
public:
    // Without a source the strip shows no tabs.
    HomeTopLabelListWidget(double height, LabelTabsSource* source, std::function<void()> onAddLabel,
                           QWidget* parent = nullptr);

    // The top offset that centres an item of height `x` in the strip.
    double getTop(double x) const { return (m_height - x) / 2; }
    const std::vector<LabelTabWidget*>& tabs() const { return m_tabs; }
    QWidget* addButton() const { return m_addButton; }
    QRect logoBox() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuildTabs();

    double m_height;
    LabelTabsSource* m_source;
    std::function<void()> m_onAddLabel;
    std::vector<LabelTabWidget*> m_tabs;
    QWidget* m_addButton = nullptr;
    state::Subscription m_current;
};

#pragma once
// One page at a time under a strip of tab labels; the selected tab and the body are painted
// as one filled shape, so the selected tab stands out like the raised tab of a card.
#include "widget/app_text_style.h"
#include "widget/tab/tab_frame.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QStackedWidget;

struct TabContainerSettings {
    // Page builders, one per tab: a change of tab builds every page anew.
    std::vector<std::function<QWidget*()>> children;
    QStringList tabs;  // label texts (message keys or plain texts)
    QColor color = Qt::white;
    double tabExtent = 40;
    double tabMaxLength = 150;
    TabBorderRadius tabBorderRadius;
    AppTextStyle selectedTextStyle;
    AppTextStyle unselectedTextStyle;
    std::function<void(int)> onChanged;
    // The tab shown when the container is made: an owner that builds it again keeps its tab.
    int initialIndex = 0;
};

class TabContainer : public QWidget {
    Q_OBJECT
public:
    explicit TabContainer(TabContainerSettings settings, QWidget* parent = nullptr);

    int selectedIndex() const { return m_index; }
    int previousIndex() const { return m_previous; }
    double progress() const { return m_progress; }
    QWidget* currentPage() const;
    double tabLength() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void animateTo(int index);
    void buildChild();
    void paintLabel(QPainter& p, int index);

    TabContainerSettings m_s;
    int m_tabCount;  // fixed at creation
    int m_index = 0;
    int m_previous = 0;
    double m_progress = 0;
    QStackedWidget* m_pages = nullptr;
};

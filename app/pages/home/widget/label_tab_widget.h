#pragma once
// One tab of the label strip: the label's name, a close button and a separator; white while
// its board is in front.
#include "pages/home/provider/label_tabs_source.h"
#include "shared/state/subscription.h"

#include <QWidget>

class LabelTabWidget : public QWidget {
    Q_OBJECT
public:
    LabelTabWidget(OpenLabelTab label, int index, LabelTabsSource* source, QWidget* parent = nullptr);

    const OpenLabelTab& label() const { return m_label; }
    bool active() const;
    bool separatorShown() const;
    QRect closeButtonBox() const;
    // The name as drawn: one line, cut with an ellipsis.
    QString shownName() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF faceBox() const;
    QRect nameBox() const;

    OpenLabelTab m_label;
    int m_index;
    LabelTabsSource* m_source;
    state::Subscription m_current;
    state::Subscription m_homeSwitch;
};

// Every tab's width: five tabs fill 95 % of the strip right of the logo at the smallest
// window width.
double labelTabWidth();

#pragma once
// The selector that shows the current choice with an arrow and opens its drop-down list.
#include "widget/drop_down_list.h"

#include <QColor>

struct ArrowListButtonArgs {
    std::optional<ArrowButtonConfig> arrowButtonConfig;
    QWidget* arrowIcon = nullptr;  // taken over; a downward arrow when none
    QColor bgColor = Qt::white;
    int itemForShow = 5;
    std::optional<double> lineHeight;
    std::optional<double> listHeight;
    std::optional<double> listWidth;  // the control's width when none
    bool showBoard = false;
    Qt::Alignment textAlign = Qt::AlignCenter;
    std::optional<double> titleLeft;
    std::optional<double> titleTop;  // uiRatio(8)
};

class ArrowListButton : public QWidget {
    Q_OBJECT
public:
    ArrowListButton(std::vector<ArrowListModel> rows, ArrowListSelect onSelect, QString shownText, double width,
                    ArrowListButtonArgs args, QWidget* parent = nullptr);

    // The text drawn, three spaces and the shown text's message.
    QString displayText() const;
    QRect textRect() const;
    void open();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    std::vector<ArrowListModel> m_rows;
    ArrowListSelect m_onSelect;
    QString m_shown;
    ArrowListButtonArgs m_args;
    bool m_hover = false;
};

ArrowListButton* bttonArrowListWidget(std::vector<ArrowListModel> rows, ArrowListSelect onSelect, const QString& shownText,
                                      double width, ArrowListButtonArgs args = {}, QWidget* parent = nullptr);

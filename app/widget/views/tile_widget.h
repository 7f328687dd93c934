#pragma once
// A row of a settings list: an optional icon at the left, a text, and views at the right;
// rows with rounded top or bottom corners stack into one card.
#include "widget/app_text_style.h"

#include <QMargins>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

struct TileWidgetArgs {
    QString text;
    std::optional<AppTextStyle> textStyle;
    QWidget* textWidgt = nullptr;  // wins over text
    QWidget* leftIconWidget = nullptr;
    std::optional<QSize> leftIconWidgetSize;  // uiRatio(20) × uiRatio(20)
    QWidget* rightWidget = nullptr;  // handles its own taps when it wants them
    std::optional<QSize> rightWidgetSize;  // uiRatio(40) × uiRatio(40)
    QWidget* rightIconWidght = nullptr;
    std::optional<QSize> rightIconSize;  // uiRatio(35) × uiRatio(40)
    bool borderRadiusTop = false;
    bool borderRadiusBottom = false;
    bool showCutOffLine = false;
    QMargins padding;
    double width = 200;
    std::function<void()> onTap;
};

class TileWidget : public QWidget {
    Q_OBJECT
public:
    TileWidget(double height, TileWidgetArgs args = {}, QWidget* parent = nullptr);
    QRect textArea() const { return m_textArea; }
    QWidget* textView() const { return m_textView; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    TileWidgetArgs m_args;
    QRect m_textArea;
    QWidget* m_textView = nullptr;
    bool m_hover = false;
};

TileWidget* tileWidget(double height, TileWidgetArgs args = {}, QWidget* parent = nullptr);

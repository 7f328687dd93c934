#pragma once
// The framed single-line field of the forms: optional views at its left and right, a clear
// button, a hint, hidden input for passwords, input filters, or its text shown read-only.
#include "widget/input/text_controller.h"
#include "widget/input/text_input_filter.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

struct OneLineTextFieldArgs {
    double width = 0;     // 0: uiRatio(200)
    double fontSize = 0;  // 0: uiRatio(16)
    QColor backgroundColor = Qt::transparent;
    std::optional<double> radius;  // uiRatio(8)
    QMargins padding;
    QMargins margin;
    QString hintText;
    bool enable = true;
    bool obscureText = false;
    std::vector<TextInputFilter> inputFormatters;
    Qt::Alignment textAlign = Qt::AlignLeft;
    bool showCleanBtn = false;
    QWidget* leftWidget = nullptr;   // taken over
    QWidget* rightWidget = nullptr;  // taken over
    std::optional<QSize> rightWidgetSize;  // uiRatio(30) × uiRatio(30)
    std::function<void()> onTapRightWidget;
    std::function<void(const QString&)> onChanged;
    std::function<void()> onEditingComplete;
    std::function<void(const QString&)> onSubmitted;
};

class OneLineTextField : public QWidget {
    Q_OBJECT
public:
    OneLineTextField(QColor borderColor, TextController* controller, double height, OneLineTextFieldArgs args = {},
                     QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }   // none when read-only
    QLabel* readOnlyLabel() const { return m_label; }
    QWidget* cleanButton() const { return m_clean; }
    QRect leftBox() const { return m_leftBox; }
    QRect rightBox() const { return m_rightBox; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor m_borderColor;
    QPointer<TextController> m_controller;
    OneLineTextFieldArgs m_args;
    QLineEdit* m_field = nullptr;
    QLabel* m_label = nullptr;
    QWidget* m_clean = nullptr;
    QRect m_leftBox, m_rightBox;
    double m_radius;
};

#pragma once
// A plain framed text field that reports when it gains and loses the focus; Enter starts a
// new line.
#include "widget/app_text_style.h"
#include "widget/input/text_controller.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPlainTextEdit;

struct InputTextFieldArgs {
    double width = 0;   // 0: uiRatio(200)
    double height = 0;  // 0: uiRatio(30)
    std::optional<double> fontSize;
    std::optional<AppTextStyle> textStyle;  // black of fontSize, line height 1.2
    QString hintText;
    std::optional<AppTextStyle> hintStyle;  // black at 50 %, of fontSize
    bool autofocus = false;
    std::function<void()> onBeginFocus;
};

class InputTextField : public QWidget {
    Q_OBJECT
public:
    InputTextField(QColor borderColor, TextController* controller, std::function<void(const QString&)> onChanged,
                   std::function<void()> onLostFocus, QMargins outerPadding, InputTextFieldArgs args = {},
                   QWidget* parent = nullptr);
    QPlainTextEdit* field() const { return m_field; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor m_borderColor;
    QMargins m_outer;
    QPointer<TextController> m_controller;
    std::function<void(const QString&)> m_onChanged;
    std::function<void()> m_onLostFocus;
    InputTextFieldArgs m_args;
    QPlainTextEdit* m_field = nullptr;
};

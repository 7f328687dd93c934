#pragma once
// One step button of the quantity input: a tap steps once, a long press repeats the step.
#include "common/clock/timer.h"
#include "widget/qty/input_qty.h"

#include <QWidget>

class QtyStepButton : public QWidget {
    Q_OBJECT
public:
    // The toolkit's standard delay before a press counts as a long press.
    static constexpr int kLongPressMs = 500;

    QtyStepButton(bool isPlus, const QtyDecorationProps& decoration, QWidget* content, QWidget* parent = nullptr);

    void setStepEnabled(bool enabled);
    bool stepEnabled() const { return m_enabled; }
    QSize sizeHint() const override;

    std::function<void()> onTap;
    std::function<void()> onLongPressStart;
    std::function<void()> onLongPressEnd;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_isPlus;
    QtyDecorationProps m_decoration;
    QWidget* m_content;
    bool m_enabled = true;
    bool m_pressed = false;
    bool m_longPress = false;
    Timer m_longPressTimer;
};

#pragma once
// The button of the layer bar: an icon tinted in its colour with a localized tooltip; while
// enabled, a rounded highlight fades in under the pointer. A tap always runs its action.
#include "common/clock/timer.h"

#include <QColor>
#include <QWidget>

#include <functional>

class LayerBtnWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 200;

    LayerBtnWidget(const QString& icon, const QString& tooltipKey, QColor iconColor, std::function<void()> onTap,
                   bool enabled, QWidget* parent = nullptr);

    void update(QColor iconColor, std::function<void()> onTap, bool enabled);
    bool isOn() const { return m_enabled; }
    QColor iconColor() const { return m_color; }
    // 0 without the pointer, 1 with it (always 0 while disabled).
    double hoverOpacity() const;
    void tap();

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startFade(bool in);

    QString m_icon;
    QColor m_color;
    std::function<void()> m_onTap;
    bool m_enabled;
    bool m_hovered = false;
    double m_fadeFrom = 0;
    qint64 m_fadeStart = 0;
    Timer m_frames;
};

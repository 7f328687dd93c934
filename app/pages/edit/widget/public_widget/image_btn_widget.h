#pragma once
// The square icon button of the editor's bars: the icon drawn at 45 × 45 in the middle, a light
// theme tint fading in under the pointer, a tooltip with a message key's text, and a tap action.
#include "common/clock/timer.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class ImageBtnWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 200;

    ImageBtnWidget(double width, double height, const QString& icon, const QString& tooltipKey,
                   std::function<void()> onTap, QWidget* parent = nullptr);

    // 0 without the pointer, 1 with it; changes linearly over kFadeMs on the app's clock.
    double hoverOpacity() const;
    const QString& tooltipKey() const { return m_tooltipKey; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startFade(bool in);

    QString m_icon;
    QString m_tooltipKey;
    std::function<void()> m_onTap;
    bool m_hovered = false;
    double m_fadeFrom = 0;
    qint64 m_fadeStart = 0;
    Timer m_frames;
};

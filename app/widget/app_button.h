#pragma once
// The one button of the application: a rounded box with a localized title or a view of the
// caller's, the click cursor, and an optional localized tooltip.
#include "widget/app_text_style.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

// Per-corner radii of a box.
struct CornerRadii {
    double topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
    bool operator==(const CornerRadii&) const = default;
};

struct AppButtonArgs {
    QString title = QStringLiteral("btn");
    std::function<void()> onTap;
    bool isEnable = true;
    std::optional<double> width;   // uiRatio(100)
    std::optional<double> height;  // uiRatio(50)
    std::optional<QColor> bgColor; // the theme colour
    QColor borderColor = Qt::transparent;
    std::optional<double> radius;  // uiRatio(6)
    std::optional<CornerRadii> borderRadius;  // replaces radius
    QColor titleColor = QColor(0xFF000000);
    std::optional<double> fontSize;  // uiRatio(14)
    std::optional<AppTextStyle> titleStyle;  // replaces titleColor and fontSize
    QWidget* customChild = nullptr;  // shown instead of the title; the button takes it over
    QString tips;
};

class AppButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppButton(AppButtonArgs args, QWidget* parent = nullptr);

    // The style the title is drawn in.
    AppTextStyle titleTextStyle() const;
    const AppButtonArgs& args() const { return m_args; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppButtonArgs m_args;
    bool m_keyboardFocus = false;
};

AppButton* appButton(AppButtonArgs args = {}, QWidget* parent = nullptr);

// A rounded box with per-corner radii.
QPainterPath roundedBoxPath(const QRectF& rect, const CornerRadii& radii);

#pragma once
// The one text style of the UI: family "PingFang", colour 0xFF282828, size 14 (scaled) and
// weight 400 unless the caller says otherwise.
#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

struct AppTextStyle {
    enum class Decoration { None, Underline, LineThrough };

    QString fontFamily;
    QRgb color = 0;
    double fontSize = 0;       // logical pixels
    int fontWeight = 400;
    std::optional<double> height;  // line height as a multiple of the font size
    Decoration decoration = Decoration::None;
    std::optional<QRgb> decorationColor;

    // The font of this style (pixel size, weight, decoration).
    QFont font() const;
    bool operator==(const AppTextStyle&) const = default;
};

struct AppTextStyleArgs {
    std::optional<QRgb> color;
    std::optional<AppTextStyle::Decoration> decoration;
    std::optional<QRgb> decorationColor;
    std::optional<double> fontSize;  // already scaled by the caller
    std::optional<int> fontWeight;
    std::optional<double> height;
};

AppTextStyle appTextStyle(const AppTextStyleArgs& args = {});

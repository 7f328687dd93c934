#pragma once
// The text style of one canvas cell of a table (mutable, owned by the working grid) and the
// drawing style it gives.
#include "pages/edit/models/ribbon_enum.h"

#include <QColor>
#include <QString>

// What a cell's text is drawn and measured with, in canvas dots.
struct CellTextStyle {
    QColor color;
    double fontSize = 0; // dots
    QString family;
    bool bold = false;
    bool italic = false;
    double letterSpacing = 0;
    double lineHeight = 1; // factor of the font's line height
    bool underline = false;
    bool lineThrough = false;

    bool operator==(const CellTextStyle&) const = default;
};

struct TextStickerItem {
    TextStickerItem(bool bold, double fontSize) : fontSize(fontSize), bold(bold) {}

    double fontSize; // mm
    QString fontName; // empty: "PingFang"
    bool obliqueness = false;
    bool strikethrough = false;
    bool underline = false;
    bool bold;
    double lineSpacing = 0;
    double wordSpacing = 0; // canvas dots; only values above 0 take effect
    TextAlignmentType alignment = TextAlignmentType::center;
    TextDirectionAlignmentType textDirec = TextDirectionAlignmentType::normal;
    bool antiWhite = false;

    CellTextStyle getTextStyle() const;
};

// Font size in canvas dots per millimetre of the text fields: 203 / 25.4 × 1.05.
inline constexpr double kFontDotsPerMM = 8.391732283464567;

#pragma once
// The style that a text, date-time or serial-number element is measured and drawn with, made
// from the element's fields by its text direction.
#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

struct RibbonTextStyle {
    QColor color;
    double fontSize = 0;  // canvas dots
    QString family;
    bool bold = false;
    bool italic = false;
    std::optional<double> letterSpacing;  // canvas dots after each character; none: the font's own
    std::optional<double> lineHeight;  // a multiple of the font size; none: the font's own line height
    bool underline = false;
    bool lineThrough = false;
    bool visibleOverflow = false;

    // The font that measuring and drawing both use, at exactly the font size in pixels (at least
    // 1) wherever it is laid out without a paint device of its own.
    QFont font() const;
    // The same size for a paint device of `dpi` logical dots per inch (text drawn by a painter).
    QFont font(int dpi) const;

    bool operator==(const RibbonTextStyle&) const = default;
};

namespace RibbonTextStyleTool {

// The fields of an element that its style is made from.
struct Fields {
    bool antiWhite = false;
    double fontSize = 0;  // mm
    QString font;
    bool isBold = false;
    bool isObliqueness = false;
    int textDir = 0;
    double wordSpacing = 0;
    double lineSpacing = 0;
    bool isUnderline = false;
    bool isStrikethrough = false;
};

// Horizontal text (0) takes letter spacing, line height and decorations; vertical text (1) a
// line height of 1 and no decoration; arc text (any other direction) the letter spacing only,
// since the arc painter draws its own underline and strike-through.
RibbonTextStyle make(const Fields& fields);

template <class Model>
RibbonTextStyle of(const Model& m)
{
    return make({m.antiWhite, m.fontSize, m.font, m.isBold, m.isObliqueness, m.textDir, m.wordSpacing, m.lineSpacing,
                 m.isUnderline, m.isStrikethrough});
}

} // namespace RibbonTextStyleTool

#pragma once
// Text measuring for the canvas and the panels.
#include <QFont>
#include <QSizeF>
#include <QString>

#include <limits>
#include <optional>

namespace StringEX {

struct TextSizeOptions {
    std::optional<double> lineHeight;  // line height as a multiple of the font size
    std::optional<int> maxLine;
    double maxWidth = std::numeric_limits<double>::infinity();
    // Keep the line height's extra leading off above the first line and below the last.
    bool ignoreAscentAndDescent = true;
};

// The laid-out size of the text in the font.
QSizeF textSize(const QString& text, const QFont& font, const TextSizeOptions& options = {});
// True when the first character is printable ASCII (33 to 126) or a full-width form.
bool notWord(const QString& text);

} // namespace StringEX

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

// Characters of one text that are laid out and drawn; the rest of a longer text is left off.
// Far above any label's text, it keeps a pasted file from freezing the board and the print.
inline constexpr qsizetype kMaxLaidOutChars = 100'000;

// The text as the text layouts take it: line feeds as line separators, cut at
// kMaxLaidOutChars, and a zero-width break chance after every 1,024 characters without white
// space, since wrapping a run with no break chance costs time in the square of its length.
QString layoutText(const QString& text);

// The laid-out size of the text in the font.
QSizeF textSize(const QString& text, const QFont& font, const TextSizeOptions& options = {});
// True when the first character is printable ASCII (33 to 126) or a full-width form.
bool notWord(const QString& text);

} // namespace StringEX

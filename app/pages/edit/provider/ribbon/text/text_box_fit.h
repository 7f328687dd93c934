#pragma once
// The rules that keep a text element's frame fitted to its text: which side of the frame the
// measured text decides, by direction and rotation.
#include <QSizeF>

#include <functional>
#include <optional>

namespace TextBoxFit {

enum class Side { width, height };

struct Change {
    Side side;
    double value;
    bool operator==(const Change&) const = default;
};

// Upright means a rotation of exactly 0 or 180 degrees; any other angle counts as on its side.
bool isUpright(double rotation);

// Horizontal text: laid out at the frame's width when upright (its height follows the text),
// else at the frame's height (its width follows). Nothing when the side already fits.
std::optional<Change> horizontal(const std::function<QSizeF(double maxWidth)>& measure, double width, double height,
                                 double rotation);

// Vertical text: the measured block width (plus `extra`) becomes the frame's width when upright,
// else its height; `force` sets it even when it already fits.
std::optional<Change> vertical(double blockWidth, double extra, double width, double height, double rotation,
                               bool force);

} // namespace TextBoxFit

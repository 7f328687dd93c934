/*
 * Works out which side of a frame has to change and to what value, leaving the write to the
 * caller.
 */
#include "pages/edit/provider/ribbon/text/text_box_fit.h"

namespace TextBoxFit {

bool isUpright(double rotation)
{
    // The comparison is exact and does not normalise, so 360 counts as on its side.
    return rotation == 0 || rotation == 180;
}

std::optional<Change> horizontal(const std::function<QSizeF(double maxWidth)>& measure, double width, double height,
                                 double rotation)
{
    if (isUpright(rotation)) {
        const double measured = measure(width).height();
        if (measured != height)
            return Change{Side::height, measured};
        return std::nullopt;
    }
    // On its side, the frame's height is the line length: a 40 × 300 frame is measured at 300, and
    // text 60 high makes the width 60.
    const double measured = measure(height).height();
    if (measured != width)
        return Change{Side::width, measured};
    return std::nullopt;
}

std::optional<Change> vertical(double blockWidth, double extra, double width, double height, double rotation, bool force)
{
    const double value = blockWidth + extra;
    if (isUpright(rotation)) {
        if (force || value != width)
            return Change{Side::width, value};
        return std::nullopt;
    }
    if (force || value != height)
        return Change{Side::height, value};
    return std::nullopt;
}

} // namespace TextBoxFit

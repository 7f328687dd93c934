/*
 * Scales a window rectangle from 96 DPI to the given DPI.
 */
#include "runner/window_geometry.h"

namespace runner {

QRect scaledWindowRect(QPoint origin, QSize size, double dpi)
{
    const double scale = dpi / 96.0;
    // The cast cuts towards zero: at 120 DPI, -101 gives -126, not -127.
    auto scaled = [scale](int v) { return static_cast<int>(v * scale); };
    return QRect(scaled(origin.x()), scaled(origin.y()), scaled(size.width()), scaled(size.height()));
}

} // namespace runner

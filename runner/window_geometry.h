#pragma once
// Placement of the main window in physical pixels for a monitor's DPI.
#include <QRect>

namespace runner {

// origin and size are logical pixels at 96 DPI; each product with DPI / 96 is truncated.
QRect scaledWindowRect(QPoint origin, QSize size, double dpi);

} // namespace runner

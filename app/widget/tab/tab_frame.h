#pragma once
// The geometry of the tab container's frame: tab lengths, tap hit-testing, label placement and
// the outline that joins the selected tab and the body into one shape.
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Radii of the selected tab's outline, each with an x and a y extent.
struct TabBorderRadius {
    QPointF topLeft, topRight, bottomLeft, bottomRight;
    bool operator==(const TabBorderRadius&) const = default;
};

namespace tab_frame {

// min(width ÷ n, maxLength), at least 0; with no tabs, maxLength.
double tabLength(double width, int tabCount, double maxLength);
// The tab under a tap on the strip, or none (beside the last tab, on the body, no tabs).
std::optional<int> tabIndexAt(QPointF point, double width, int tabCount, double maxLength, double extent);
// A label of `labelSize` (limited to the slot) centred in slot `index`.
QRectF labelRect(int index, QSizeF labelSize, double length, double extent);
// The filled shape of body and selected tab; the selected tab starts at progress × length.
QPainterPath outline(QSizeF size, double extent, double progress, double length, const TabBorderRadius& radius);

} // namespace tab_frame

#pragma once
// Drawing a panel icon from its asset: tinted on request, or a short text standing in for an
// asset that is missing from the installation.
#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace PanelIcon {

// The icon in `box`; `tint` recolours every opaque pixel.
void paint(QPainter& p, const QRectF& box, const QPixmap& icon, std::optional<QColor> tint, const QString& fallbackText,
           const QColor& fallbackColor);

} // namespace PanelIcon

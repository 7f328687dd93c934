#pragma once
// The small icons of the kit, painted so that they stay sharp at every screen factor, and the
// program's icons and pictures: SVG files under the asset folder beside the program, drawn at
// the size and screen factor they are shown at and tinted from the theme.
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QStringList>

#include <optional>

class QPainter;

namespace kit {

enum class IconDirection { Up, Down, Left, Right };

// A chevron inside `box`, pointing in `direction`.
void paintChevron(QPainter& p, const QRectF& box, IconDirection direction, const QColor& color, qreal strokeWidth = 1.6);
// A filled drop-down triangle (the toolkit's arrow icon) inside `box`.
void paintDropArrow(QPainter& p, const QRectF& box, IconDirection direction, const QColor& color);
void paintCheckMark(QPainter& p, const QRectF& box, const QColor& color, qreal strokeWidth = 2);
void paintCross(QPainter& p, const QRectF& box, const QColor& color, qreal strokeWidth = 1.6);
// Style sheet of a thin, arrowless vertical scroll bar for the kit's lists.
QString thinScrollBarStyle();

// The states an icon is drawn in, each with its theme colour.
enum class IconState { normal, hover, pressed, selected, disabled };
QColor iconColor(IconState state);

// The file behind an asset name as the program asks for it ("assets/icons/copy@2x.png"): the
// SVG of the same name without the scale suffix ("assets/icons/copy.svg"), else the named file
// itself. Empty, and noted in missingAssets(), when there is neither.
QString assetFile(const QString& name);
// The names asked for since start that had no file behind them.
QStringList missingAssets();
// The folder the asset names are taken from: the program's data folder unless set (tests).
void setAssetRoot(const QString& folder);

// The picture's own size in logical pixels (an SVG's width and height), or an empty size.
QSizeF assetSize(const QString& name);
// The asset drawn into `box`, keeping its aspect, at the painter's scale factor so that it is
// crisp. Single-colour icons are drawn in `tint` (normal icon colour when none); pictures with
// their own colours keep them.
void paintAsset(QPainter& p, const QRectF& box, const QString& name, std::optional<QColor> tint = std::nullopt);
// The asset as a pixmap of `size` logical pixels for the screen factor `dpr` (the
// application's when 0): at its own size when `size` is (0, 0), and with the other side from
// its aspect when one side is 0. Null when there is no file.
QPixmap assetPixmap(const QString& name, QSizeF size = {}, std::optional<QColor> tint = std::nullopt, qreal dpr = 0);
// The same as an image, which, unlike a pixmap, may be made and drawn on any thread.
QImage assetImage(const QString& name, QSizeF size = {}, std::optional<QColor> tint = std::nullopt, qreal dpr = 1);
// The asset as an icon that draws itself at every size and factor, in the theme colour of
// each mode (normal, active = hover, selected, disabled).
QIcon assetIcon(const QString& name);

} // namespace kit

#pragma once
// The small icons of the kit, painted so that they stay sharp at every screen factor, and
// asset pictures looked up beside the program with a painted stand-in when one is missing.
#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace kit {

enum class IconDirection { Up, Down, Left, Right };

// A chevron inside `box`, pointing in `direction`.
void paintChevron(QPainter& p, const QRectF& box, IconDirection direction, const QColor& color, qreal strokeWidth = 1.6);
// A filled drop-down triangle (the toolkit's arrow icon) inside `box`.
void paintDropArrow(QPainter& p, const QRectF& box, IconDirection direction, const QColor& color);
void paintCheckMark(QPainter& p, const QRectF& box, const QColor& color, qreal strokeWidth = 2);
void paintCross(QPainter& p, const QRectF& box, const QColor& color, qreal strokeWidth = 1.6);
void paintSearchGlass(QPainter& p, const QRectF& box, const QColor& color);
// A filled circle with a white cross (the clear button of search fields).
void paintCleanButton(QPainter& p, const QRectF& box, const QColor& color);
// A downward arrow onto a tray (fonts not downloaded yet).
void paintDownload(QPainter& p, const QRectF& box, const QColor& color);
// A circled "i" (notices and licence buttons).
void paintNotice(QPainter& p, const QRectF& box, const QColor& color);
// An open box (empty lists) and a head-and-shoulders silhouette (no avatar).
void paintEmptyBox(QPainter& p, const QRectF& box, const QColor& color);
void paintAvatar(QPainter& p, const QRectF& box, const QColor& color);
// A broken-picture mark (pictures that could not be loaded).
void paintMissingImage(QPainter& p, const QRectF& box, const QColor& color);

// Style sheet of a thin, arrowless vertical scroll bar for the kit's lists.
QString thinScrollBarStyle();

// The asset at `relativePath` (as "assets/icons/…") from the program's asset folder, or a
// null pixmap when there is none.
QPixmap assetPixmap(const QString& relativePath);

} // namespace kit

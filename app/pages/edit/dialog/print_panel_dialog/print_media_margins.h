#pragma once
// Where a printer's paper leaves a label unprinted, seen on the label as the print panel shows
// it, and the codes of the label that reach into that edge.
#include "pages/edit/models/base/edit_ribbon_location_model.h"
#include "printer/print_media.h"

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

namespace PrintMediaMargins {

// The unprinted margins of the page, in millimetres, turned back onto the label's picture as it
// is captured for print direction `rotation` (mirrored, when on, as the preview shows it).
QMarginsF onPicture(const QMarginsF& pageMm, qint64 rotation);
// The same on the label itself: a mirrored print puts the picture's left edge on the label's right.
QMarginsF onLabel(const QMarginsF& pictureMm, bool mirror);
// The frames (label coordinates, the label's size `labelSize`) that reach into `margins` of it,
// both in the same unit; a turned frame by the box around it.
QList<int> crossing(const QList<EditRibbonLocationModel>& frames, const QSizeF& labelSize, const QMarginsF& margins);

} // namespace PrintMediaMargins

#pragma once
// The snap of a dragged group in one direction: the target it is held to, which edges meet
// (target edge first), and the views that were dragged when the snap was taken.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <QList>
#include <QRectF>

#include <memory>
#include <optional>

enum class AdsorbHorizontalType { l2l, l2r, r2l, r2r, center };
enum class AdsorbVerticalType { t2t, t2b, b2t, b2b, center };

struct AdsorModle {
    QRectF rect;
    QList<std::shared_ptr<EditRibbonBaseWidget>> ribbons;
    qint64 tag = -1;  // -1: no snap in this direction
    std::optional<AdsorbHorizontalType> adsorbH;
    std::optional<AdsorbVerticalType> adsorbV;
};

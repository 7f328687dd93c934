/*
 * Turns a label's millimetre sides into whole printer dots, then derives the board, the centred
 * rectangle and the zoom from that one dot size, so the three stay in agreement.
 */
#include "pages/edit/models/base/template_model_ex.h"

#include "manager/screen/layout_constants.h"

#include <algorithm>
#include <cmath>

namespace TemplateModelEX {

double printerDots(double mm)
{
    const double dots = mm / 25.4 * 203;
    const double nearest = std::round(dots);
    // The tolerance is relative to the dot count, with a floor of 1e-9 dots for small values.
    if (std::abs(dots - nearest) <= 1e-9 * std::max(1.0, std::abs(nearest)))
        return nearest;
    return std::ceil(dots);
}

QSizeF getLabelSize(const TemplateModel& model)
{
    return {printerDots(model.width), printerDots(model.height)};
}

QSizeF getLabelSizeMM(const TemplateModel& model)
{
    return {model.width, model.height};
}

QSizeF getLabelBoradExpansionUISize(const TemplateModel& model)
{
    const QSizeF label = getLabelSize(model);
    const double side = std::max({2 * label.width(), 2 * label.height(), 1920.0});
    return {side, side};
}

QRectF getLabelBgRect(const TemplateModel& model)
{
    // A 50 × 30 mm label is 400 × 240 dots (399.6 and 239.8 rounded up), so its board side is 1920
    // and the rectangle starts at (760, 840).
    const double side = getLabelBoradExpansionUISize(model).width();
    const QSizeF label = getLabelSize(model);
    return {(side - label.width()) / 2, (side - label.height()) / 2, label.width(), label.height()};
}

SizeEX::ZoomResult getLabelScaleZoomInBoard(const TemplateModel& model, std::optional<QSizeF> area)
{
    return SizeEX::zoomInOtherSize(getLabelSize(model), area.value_or(kLabelBoardUISize()), kBaseLabelBoardPadding());
}

} // namespace TemplateModelEX

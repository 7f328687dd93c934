#pragma once
// Sizes of a label document: in millimetres, in 203-dpi printer dots, and its place on the
// editor's square board.
#include "common/extension/size_ex.h"
#include "pages/edit/models/base/template_model.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

namespace TemplateModelEX {

// ceil(mm / 25.4 × 203), with a millimetre value that is an exact number of dots (76.2 mm is 609)
// kept at that number instead of rounding the last bit of the division up.
double printerDots(double mm);

QSizeF getLabelSize(const TemplateModel& model);
QSizeF getLabelSizeMM(const TemplateModel& model);
// The square board that holds the label: side max(2w, 2h, 1920) in dots.
QSizeF getLabelBoradExpansionUISize(const TemplateModel& model);
// The label's rectangle, centred on that board.
QRectF getLabelBgRect(const TemplateModel& model);
// The zoom that fits the label into `area` (default: the editor's board area) less its margin.
SizeEX::ZoomResult getLabelScaleZoomInBoard(const TemplateModel& model, std::optional<QSizeF> area = std::nullopt);

} // namespace TemplateModelEX

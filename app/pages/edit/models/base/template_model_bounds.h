#pragma once
// The bounds every label read from outside is kept within.
#include "pages/edit/models/base/template_model.h"

namespace TemplateModelBounds {

// Sides a label may have, in millimetres, wherever it comes from (a dialog, a file, the
// database, the service, a share, a backup): what the label dialogs accept, so that every label
// opened can be seen, drawn and printed, and 1e308 or NaN cannot ask for a picture of terabytes.
inline constexpr double kMinSideMm = 10;
inline constexpr double kMaxSideMm = 1000;

// Within kMinSideMm to kMaxSideMm (infinities to the nearer end); NaN is kMinSideMm.
double side(double mm);
// A gap between labels: within 0 to kMaxSideMm; NaN is 0.
double gap(double mm);
// The model with its sides and gap so bounded; the readers all pass through this.
TemplateModel bounded(TemplateModel model);

} // namespace TemplateModelBounds

#pragma once
// The bounds every label read from outside is kept within.
#include "pages/edit/models/base/template_model.h"

namespace TemplateModelBounds {

// Sides a label read from anywhere (a file, the database, the service, a share, a backup) may
// have, in millimetres: five times the largest the dialogs make, so no real label is touched,
// while 1e308 or NaN can no longer ask the board for a picture of terabytes.
inline constexpr double kMaxSideMm = 5000;
// What a side that is no number (NaN) becomes: the smallest the dialogs make.
inline constexpr double kRepairedSideMm = 10;

// Within 0 to kMaxSideMm (infinities to the nearer end); NaN is kRepairedSideMm.
double side(double mm);
// A gap between labels: within 0 to kMaxSideMm; NaN is 0.
double gap(double mm);
// The model with its sides and gap so bounded; the readers all pass through this.
TemplateModel bounded(TemplateModel model);

} // namespace TemplateModelBounds

#pragma once
// The bounds every label read from outside is kept within.
#include "pages/edit/models/base/template_model.h"

namespace TemplateModelBounds {

// Sides, in millimetres, the label dialogs accept: every label made here lies within them.
inline constexpr double kMinSideMm = 10;
inline constexpr double kMaxSideMm = 1000;
// The narrowest side a label may have wherever it comes from (a file, the database, the service,
// a share, a backup): one printer dot. Narrower labels than the dialogs make are kept as they
// are; 1e308 or NaN cannot ask for a picture of terabytes.
inline constexpr double kMinDrawnSideMm = 0.1;

// A side that is a size, within kMinDrawnSideMm to kMaxSideMm (+inf is kMaxSideMm); one that is
// none (zero, negative or NaN) is kMinSideMm.
double side(double mm);
// A gap between labels: within 0 to kMaxSideMm; NaN is 0.
double gap(double mm);
// The model with its sides and gap so bounded; the readers all pass through this.
TemplateModel bounded(TemplateModel model);

} // namespace TemplateModelBounds

#pragma once
// The bounds every element read from a label is kept within. Each range holds what the property
// panels let a user set, several times over, so every label the program or the service writes
// opens unchanged; what lies beyond (1e308, a side of light-years) cannot be laid out or drawn.
#include "pages/edit/models/ribbon/ribbon_model.h"

namespace RibbonBounds {

struct Range {
    double min;
    double max;
};

// Element frames, mm: the largest label is 1000 mm a side, the board draws up to 25 m.
inline constexpr Range kPositionMm{-20'000, 20'000};
inline constexpr Range kSideMm{0, 20'000};
// Degrees; the program turns elements in quarter turns from 0 to 270.
inline constexpr Range kRotation{-360, 360};
// Text size, mm: the panels offer 2 to 40 (50 under a code).
inline constexpr Range kFontSizeMm{0, 200};
// Extra space after each character: the panels offer 0 to 5.
inline constexpr Range kWordSpacing{-50, 50};
// Line spacing: the panels offer -5 to 5; below -5 lines would have no height at all.
inline constexpr Range kLineSpacing{-5, 50};
// The arc of arc text, degrees: the panel offers -360 to 360.
inline constexpr Range kArcAngle{-720, 720};
// Line and outline thickness and dash length, mm: the panels offer 0.3 to 3 and 0.3 to 5.
inline constexpr Range kStrokeMm{0, 50};
// A table cell's inner size, mm: the panel offers 1 to 200.
inline constexpr Range kCellSideMm{0, 2'000};

// `value` within `range`; NaN gives `fallback`.
double within(double value, Range range, double fallback);

// The element with every number it carries within its range; values inside are left untouched.
RibbonModel bounded(RibbonModel model);

} // namespace RibbonBounds

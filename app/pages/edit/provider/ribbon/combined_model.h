#pragma once
// The few properties of one element that its frame drawing needs: kind, in-place editing, and
// per kind the text direction, arc angle, letter spacing, code type or shape.
#include "pages/edit/models/ribbon_enum.h"

#include <optional>

// No equality on purpose: every replacement counts as a change for the watchers.
struct CombinedModel {
    RibbonType ribbonType = RibbonType::empty;
    bool doubleInput = false;
    std::optional<double> text_angel;
    std::optional<int> text_textDir;
    std::optional<double> text_wordSpacing;
    std::optional<int> qr_type;
    std::optional<int> shape_type;
};

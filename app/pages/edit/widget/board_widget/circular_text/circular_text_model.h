#pragma once
// What the arc text painter draws: an element's text, its arc style, the arc's angle and the
// two decorations the painter draws as arcs itself.
#include "pages/edit/provider/ribbon/text/ribbon_text_style.h"

#include <QString>

struct CircularTextModel {
    QString text;
    RibbonTextStyle style;  // the element's style for arc text: no decoration of its own
    double angle = 180;  // degrees the text spans; positive arches over a circle, negative bowls under it
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const CircularTextModel&) const = default;
};
